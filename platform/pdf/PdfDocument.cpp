#include "platform/pdf/PdfDocument.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string_view>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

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

void Quiet(const std::string&, void*) {}

void SilencePoppler() {
  static std::once_flag once;
  std::call_once(once, [] { poppler::set_debug_error_function(&Quiet, nullptr); });
}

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

}  // namespace

PdfDocument::~PdfDocument() = default;

PdfLoadResult PdfDocument::Load(std::vector<uint8_t> bytes) {
  auto fail = [](PdfError e) { return PdfLoadResult{PdfStatus::Failure(e, ToString(e)), nullptr}; };
  if (bytes.empty()) return fail(PdfError::Empty);
  if (bytes.size() > MAX_BYTES) return fail(PdfError::TooLarge);
  if (!HasHeader(bytes)) return fail(PdfError::NotPdf);
  if (!HasEndMark(bytes)) return fail(PdfError::Truncated);
  SilencePoppler();
  std::shared_ptr<PdfDocument> doc(new PdfDocument());
  doc->_bytes = std::move(bytes);
  doc->_doc.reset(poppler::document::load_from_raw_data(reinterpret_cast<const char*>(doc->_bytes.data()),
                                                        static_cast<int>(doc->_bytes.size())));
  if (!doc->_doc) return fail(PdfError::Damaged);
  if (doc->_doc->is_locked()) return fail(PdfError::Locked);
  int n = doc->_doc->pages();
  if (n <= 0) return fail(PdfError::NoPages);
  if (n > MAX_PAGES) return fail(PdfError::TooLarge);
  for (int i = 0; i < n; ++i) {
    std::unique_ptr<poppler::page> p(doc->_doc->create_page(i));
    if (!p) return fail(PdfError::Damaged);
    poppler::rectf r = p->page_rect(poppler::crop_box);
    double w = r.width(), h = r.height();
    auto o = p->orientation();
    if (o == poppler::page::landscape || o == poppler::page::seascape) std::swap(w, h);
    if (!(w > 0 && h > 0) || !std::isfinite(w) || !std::isfinite(h)) return fail(PdfError::Damaged);
    doc->_pageSizes.push_back({w, h});
    doc->_pages.push_back(std::move(p));
  }
  return {PdfStatus::Ok(), std::move(doc)};
}

PdfDocument::Size PdfDocument::PageSize(int index) const {
  if (index < 0 || index >= PageCount()) return {};
  return _pageSizes[static_cast<size_t>(index)];
}

std::optional<PdfPageImage> PdfDocument::RenderPage(int index, double scale) const {
  if (index < 0 || index >= PageCount() || !(scale > 0) || !std::isfinite(scale)) return std::nullopt;
  Size s = _pageSizes[static_cast<size_t>(index)];
  double pixels = s.width * scale * s.height * scale;
  if (pixels > static_cast<double>(MAX_PAGE_PIXELS)) scale *= std::sqrt(static_cast<double>(MAX_PAGE_PIXELS) / pixels) * 0.999;  // rounding up stays inside
  poppler::page_renderer renderer;
  renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
  renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
  renderer.set_paper_color(0xffffffff);
  renderer.set_image_format(poppler::image::format_argb32);
  double dpi = 72.0 * scale;
  poppler::image img = renderer.render_page(_pages[static_cast<size_t>(index)].get(), dpi, dpi);
  if (!img.is_valid() || img.width() <= 0 || img.height() <= 0) return std::nullopt;
  PdfPageImage out;
  out.width = img.width();
  out.height = img.height();
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  const char* data = img.const_data();
  int stride = img.bytes_per_row();
  for (int y = 0; y < out.height; ++y) {
    const auto* src = reinterpret_cast<const uint8_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * out.width * 4;
    // ARGB32 in native (little-endian) order is B, G, R, A in memory; the paper is opaque.
    for (int x = 0; x < out.width; ++x) {
      dst[x * 4] = src[x * 4 + 2];
      dst[x * 4 + 1] = src[x * 4 + 1];
      dst[x * 4 + 2] = src[x * 4];
      dst[x * 4 + 3] = 255;
    }
  }
  return out;
}

platform::media::TextureHandle PdfDocument::RenderPageTexture(int index, double scale) const {
  auto page = RenderPage(index, scale);
  if (!page) return {};
  return platform::media::TextureHandle::Create(platform::media::Texture(page->width, page->height, std::move(page->rgba)));
}

}  // namespace varko
