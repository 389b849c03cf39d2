// The PDF module: poppler behind PdfEngine, built as libvarko-pdf.so and loaded on first use.
#include <cmath>
#include <mutex>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include "platform/pdf/PdfEngine.h"

namespace varko {

namespace {

// Takes poppler's debug and error messages and drops them, so a broken document shows up only
// through the error code from Open.
void Quiet(const std::string&, void*) {}

// The error function is global to the library, so it is set once, however many documents are
// opened and from whichever thread.
void SilencePoppler() {
  static std::once_flag once;
  std::call_once(once, [] { poppler::set_debug_error_function(&Quiet, nullptr); });
}

class PopplerDocument : public PdfEngineDocument {
 public:
  std::unique_ptr<poppler::document> doc;
  // Declared after doc on purpose: members are destroyed in reverse order, so the pages go before
  // the document they came from. Entry i here belongs to entry i of sizes.
  std::vector<std::unique_ptr<poppler::page>> pages;
  std::vector<Size> sizes;

  int PageCount() const override { return static_cast<int>(pages.size()); }
  Size PageSize(int index) const override {
    return index >= 0 && index < PageCount() ? sizes[static_cast<size_t>(index)] : Size{};
  }
  std::optional<PdfPageImage> Render(int index, double dpi) const override {
    // Written as !(dpi > 0) so that a NaN is refused along with zero and negative values.
    if (index < 0 || index >= PageCount() || !(dpi > 0)) return std::nullopt;
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    renderer.set_paper_color(0xffffffff);
    renderer.set_image_format(poppler::image::format_argb32);
    poppler::image img = renderer.render_page(pages[static_cast<size_t>(index)].get(), dpi, dpi);
    if (!img.is_valid() || img.width() <= 0 || img.height() <= 0) return std::nullopt;
    PdfPageImage out;
    out.width = img.width();
    out.height = img.height();
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    const char* data = img.const_data();
    int stride = img.bytes_per_row();
    for (int y = 0; y < out.height; ++y) {
      // Rows are found through the image's own stride, which may be larger than width * 4; the
      // output rows are packed without padding.
      const auto* src = reinterpret_cast<const uint8_t*>(data + static_cast<ptrdiff_t>(y) * stride);
      uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * out.width * 4;
      // ARGB32 in native (little-endian) order is B, G, R, A in memory; the paper is opaque.
      for (int x = 0; x < out.width; ++x) {
        // Swaps red and blue: the source bytes 10, 20, 30, 255 are written as 30, 20, 10, 255.
        dst[x * 4] = src[x * 4 + 2];
        dst[x * 4 + 1] = src[x * 4 + 1];
        dst[x * 4 + 2] = src[x * 4];
        dst[x * 4 + 3] = 255;
      }
    }
    return out;
  }
};

class PopplerEngine : public PdfEngine {
 public:
  std::unique_ptr<PdfEngineDocument> Open(const std::vector<uint8_t>& bytes, int maxPages, PdfError& error) const override {
    SilencePoppler();
    auto d = std::make_unique<PopplerDocument>();
    d->doc.reset(poppler::document::load_from_raw_data(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<int>(bytes.size())));
    // Set ahead of the checks, so each plain nullptr return below, including those inside the page
    // loop, reports a damaged file.
    error = PdfError::Damaged;
    if (!d->doc) return nullptr;
    if (d->doc->is_locked()) {
      error = PdfError::Locked;
      return nullptr;
    }
    int n = d->doc->pages();
    if (n <= 0) {
      error = PdfError::NoPages;
      return nullptr;
    }
    // Checked before any page is created, so a document over the limit costs no page loading.
    if (n > maxPages) {
      error = PdfError::TooLarge;
      return nullptr;
    }
    for (int i = 0; i < n; ++i) {
      std::unique_ptr<poppler::page> p(d->doc->create_page(i));
      if (!p) return nullptr;
      poppler::rectf r = p->page_rect(poppler::crop_box);
      double w = r.width(), h = r.height();
      auto o = p->orientation();
      // The crop box ignores the page's rotation, so a 612 x 792 page turned sideways is recorded
      // as 792 x 612.
      if (o == poppler::page::landscape || o == poppler::page::seascape) std::swap(w, h);
      // One unusable page refuses the whole document; the negated test also catches NaN.
      if (!(w > 0 && h > 0) || !std::isfinite(w) || !std::isfinite(h)) return nullptr;
      d->sizes.push_back({w, h});
      d->pages.push_back(std::move(p));
    }
    error = PdfError::None;
    return d;
  }
};

}  // namespace

}  // namespace varko

// C linkage keeps the exported name unmangled, so it can be looked up by name once the library is
// loaded. The engine is a static: callers must not delete it.
extern "C" __attribute__((visibility("default"))) const varko::PdfEngine* varko_pdf_engine() {
  static const varko::PopplerEngine engine;
  return &engine;
}
