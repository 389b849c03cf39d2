#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/PdfDocument.h"

using varko::PdfDocument;

namespace {

// PDF documents from outside through the project's wrapper of poppler: loaded and measured, as the
// terms viewer does before it draws a page (drawing, through the font machinery, would cost the
// target most of its speed; the viewer's tests draw the pages).
// poppler sets up its global state (font tables among them) when the first document opens and
// tears it down with the last one; one document held for the whole run keeps that to once.
const std::shared_ptr<PdfDocument>& KeptDocument() {
  static const std::shared_ptr<PdfDocument> kept = [] {
    static constexpr char ONE_PAGE[] =
        "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Count 1 /Kids [3 0 R] >> endobj\n"
        "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >> endobj\n"
        "trailer << /Root 1 0 R >>\n%%EOF\n";
    return PdfDocument::Load(std::vector<std::uint8_t>(ONE_PAGE, ONE_PAGE + sizeof ONE_PAGE - 1)).document;
  }();
  return kept;
}

}  // namespace

// Most of poppler's time under the sanitizer went to recording a deep stack for each of its many
// small allocations (poppler itself is not instrumented, so those stacks name only its frames):
// two frames keep the reports readable at half the cost.
extern "C" const char* __asan_default_options() { return "malloc_context_size=2"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeptDocument();
  auto loaded = PdfDocument::Load(std::vector<std::uint8_t>(data, data + size));
  if (!loaded.ok()) return 0;
  const int pages = loaded.document->PageCount();
  if (pages <= 0 || pages > PdfDocument::MAX_PAGES) __builtin_trap();
  for (int index : {0, pages - 1}) {
    const auto size2 = loaded.document->PageSize(index);
    if (!(size2.width > 0 && size2.height > 0)) __builtin_trap();
  }
  return 0;
}
