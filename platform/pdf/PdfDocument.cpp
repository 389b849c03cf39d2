/*
 * Turns bytes in memory into a document whose pages can be measured and drawn. Loading runs the
 * cheap checks on size, header and end mark first, so the PDF module is only loaded for data that
 * passes them. The engine then opens the document's own copy of the bytes, and the page sizes are
 * stored once so that later size queries and range checks do not go back to the engine. Drawing
 * limits the scale before it hands over to the engine.
 */
#include "platform/pdf/PdfDocument.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/runtime/Log.h"
#include "platform/runtime/Module.h"

namespace varko {

const char* ToString(PdfError e) {
  switch (e) {
    case PdfError::None: return "none";
    case PdfError::Empty: return "empty document";
    case PdfError::NotPdf: return "not a PDF document";
    case PdfError::Truncated: return "truncated document";
    case PdfError::Damaged: return "damaged document";
    case PdfError::Locked: return "password-protected document";
    case PdfError::NoPages: return "document without pages";
    case PdfError::TooLarge: return "document too large";
    case PdfError::BadAddress: return "address refused";
    case PdfError::Network: return "download failed";
  }
  return "unknown";
}

namespace {

// The PDF header may follow a little leading junk; the end mark lies within the last kilobyte.
bool HasHeader(const std::vector<uint8_t>& b) {
  std::string_view s(reinterpret_cast<const char*>(b.data()), std::min<size_t>(b.size(), 1024));
  return s.find("%PDF-") != std::string_view::npos;
}

bool HasEndMark(const std::vector<uint8_t>& b) {
  size_t n = std::min<size_t>(b.size(), 1024);
  std::string_view s(reinterpret_cast<const char*>(b.data() + b.size() - n), n);
  return s.find("%%EOF") != std::string_view::npos;
}

// The PDF module's engine, loaded by the first document that gets this far and kept (a module
// stays loaded for the process once mapped).
const PdfEngine* Engine() {
  // Stays null after a failed lookup, so the next document tries the module again.
  static std::atomic<const PdfEngine*> loaded{nullptr};
  if (const PdfEngine* engine = loaded.load()) return engine;
  std::string error;
  auto entry = reinterpret_cast<PdfEngineEntry>(Module::Entry(PDF_MODULE, PDF_ENGINE_SYMBOL, error));
  if (!entry) {
    Log::Error("PDF documents cannot be read: " + error);
    return nullptr;
  }
  const PdfEngine* engine = entry();
  loaded.store(engine);
  return engine;
}

}  // namespace

// Members are destroyed in reverse order, so _doc goes before the _bytes it reads from.
PdfDocument::~PdfDocument() = default;

PdfLoadResult PdfDocument::Load(std::vector<uint8_t> bytes) {
  auto fail = [](PdfError e) { return PdfLoadResult{PdfStatus::Failure(e, ToString(e)), nullptr}; };
  if (bytes.empty()) return fail(PdfError::Empty);
  if (bytes.size() > MAX_BYTES) return fail(PdfError::TooLarge);
  if (!HasHeader(bytes)) return fail(PdfError::NotPdf);
  if (!HasEndMark(bytes)) return fail(PdfError::Truncated);
  const PdfEngine* engine = Engine();
  if (!engine) return fail(PdfError::Damaged);
  std::shared_ptr<PdfDocument> doc(new PdfDocument());
  // The bytes must be in their final place before Open, because the engine's document keeps
  // reading them after this function returns.
  doc->_bytes = std::move(bytes);
  PdfError error = PdfError::None;
  doc->_doc = engine->Open(doc->_bytes, MAX_PAGES, error);
  // A null document without a reason becomes Damaged; a failure carrying None would count as ok().
  if (!doc->_doc) return fail(error == PdfError::None ? PdfError::Damaged : error);
  for (int i = 0; i < doc->_doc->PageCount(); ++i) {
    auto size = doc->_doc->PageSize(i);
    doc->_pageSizes.push_back({size.width, size.height});
  }
  return {PdfStatus::Ok(), std::move(doc)};
}

PdfDocument::Size PdfDocument::PageSize(int index) const {
  if (index < 0 || index >= PageCount()) return {};
  return _pageSizes[static_cast<size_t>(index)];
}

std::optional<PdfPageImage> PdfDocument::RenderPage(int index, double scale) const {
  // Written as !(scale > 0) so that NaN is refused too.
  if (index < 0 || index >= PageCount() || !(scale > 0) || !std::isfinite(scale)) return std::nullopt;
  Size s = _pageSizes[static_cast<size_t>(index)];
  double pixels = s.width * scale * s.height * scale;
  // Scale applies to both sides, hence the square root. A 612 x 792 point page at scale 10 would
  // need about 48.5 million pixels; the scale drops to about 5.88, which gives roughly 3597 x
  // 4655, or 16.7 million.
  if (pixels > static_cast<double>(MAX_PAGE_PIXELS)) scale *= std::sqrt(static_cast<double>(MAX_PAGE_PIXELS) / pixels) * 0.999;  // rounding up stays inside
  // One pixel per point is 72 dpi, so scale 2 asks for 144.
  return _doc->Render(index, 72.0 * scale);
}

platform::media::TextureHandle PdfDocument::RenderPageTexture(int index, double scale) const {
  auto page = RenderPage(index, scale);
  if (!page) return {};
  return platform::media::TextureHandle::Create(platform::media::Texture(page->width, page->height, std::move(page->rgba)));
}

}  // namespace varko
