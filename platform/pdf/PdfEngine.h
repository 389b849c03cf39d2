#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/pdf/PdfStatus.h"

namespace varko {

// A page drawn to pixels: straight RGBA rows, top to bottom, on white paper.
struct PdfPageImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// What the PDF module (libvarko-pdf.so, poppler) does for PdfDocument: opens a document held in
// memory and draws its pages. The document keeps reading `bytes` until it ends.
class PdfEngineDocument {
 public:
  virtual ~PdfEngineDocument() = default;
  struct Size {
    double width = 0, height = 0;
  };
  virtual int PageCount() const = 0;
  virtual Size PageSize(int index) const = 0;
  // Draws a page at `dpi` on white paper; empty when it cannot be drawn.
  virtual std::optional<PdfPageImage> Render(int index, double dpi) const = 0;
};

class PdfEngine {
 public:
  virtual ~PdfEngine() = default;
  // The document, or why it cannot be read (Damaged, Locked, NoPages, TooLarge past `maxPages`
  // pages, which are then never opened).
  virtual std::unique_ptr<PdfEngineDocument> Open(const std::vector<uint8_t>& bytes, int maxPages, PdfError& error) const = 0;
};

// The module's entry point.
using PdfEngineEntry = const PdfEngine* (*)();
constexpr const char* PDF_MODULE = "varko-pdf";
constexpr const char* PDF_ENGINE_SYMBOL = "varko_pdf_engine";

}  // namespace varko
