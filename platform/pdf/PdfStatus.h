#pragma once

#include <string>

namespace varko {

enum class PdfError {
  None,
  Empty,       // no bytes
  NotPdf,      // no PDF header
  Truncated,   // the end-of-file mark is missing: the document was cut short
  Damaged,     // the library could not read it, or a page cannot be opened
  Locked,      // password protected
  NoPages,
  TooLarge,    // more bytes or pages than a document may have
  BadAddress,  // not an https address
  Network,     // the download failed
};

struct PdfStatus {
  PdfError error = PdfError::None;
  std::string message;

  bool ok() const { return error == PdfError::None; }
  static PdfStatus Ok() { return {}; }
  static PdfStatus Failure(PdfError error, std::string message) { return {error, std::move(message)}; }
};

const char* ToString(PdfError error);

}  // namespace varko
