#pragma once

#include <optional>
#include <string>

namespace operator_sim {

// The terms and conditions as a real multi-page PDF (A4, drawn with cairo) in a language of the
// app ("pt_br" or "es_pe"): a title, numbered sections of text and a page number on every page.
// Empty for any other language.
std::optional<std::string> MakeTermsPdf(const std::string& language);

// Where the media host serves the terms of a language: "/terms/terms_<language>.pdf".
std::string TermsPath(const std::string& language);

}  // namespace operator_sim
