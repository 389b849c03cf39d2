#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/media/Texture.h"
#include "platform/pdf/PdfEngine.h"
#include "platform/pdf/PdfStatus.h"

namespace varko {

class PdfDocument;

struct PdfLoadResult {
  PdfStatus status;
  std::shared_ptr<PdfDocument> document;
  bool ok() const { return status.ok(); }
};


// A PDF document read with poppler from bytes held in memory. Damaged, truncated or foreign data
// is a failed load with its reason, never a crash; poppler's own messages are not logged (they
// can quote the document). Poppler lives in the PDF module, loaded by the first document.
class PdfDocument {
 public:
  static constexpr size_t MAX_BYTES = 64u << 20;
  // A terms or contract document runs to tens of pages; one with more than this is refused
  // (TooLarge) before any page is opened, since every page costs memory and an object on screen.
  static constexpr int MAX_PAGES = 1000;
  // Pages are drawn at most this many pixels; a larger request is drawn at the largest scale that fits.
  static constexpr int64_t MAX_PAGE_PIXELS = 4096ll * 4096ll;

  static PdfLoadResult Load(std::vector<uint8_t> bytes);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  int PageCount() const { return static_cast<int>(_pageSizes.size()); }
  // Width and height of a page in points (1/72 inch), after its rotation; 0x0 out of range.
  struct Size {
    double width = 0, height = 0;
  };
  Size PageSize(int index) const;
  // Draws a page at `scale` pixels per point; empty when the index is out of range, the scale is
  // not positive or the page cannot be drawn.
  std::optional<PdfPageImage> RenderPage(int index, double scale) const;
  platform::media::TextureHandle RenderPageTexture(int index, double scale) const;

 private:
  PdfDocument() = default;
  std::vector<uint8_t> _bytes;  // poppler reads from these for the document's life
  std::unique_ptr<PdfEngineDocument> _doc;
  std::vector<Size> _pageSizes;
};

}  // namespace varko
