/*
 * Builds picture addresses for the image host and cleans the text that goes into them. The three
 * ConvertUrl overloads differ only in the size segment they format, and all of them go through
 * Build, which strips the host's scheme, joins the parts, folds doubled slashes and puts the
 * scheme back. PictureName and RemoveAll are independent text helpers, and no function here keeps
 * state.
 */
#include "core/model/MediaUrl.h"

namespace DatabaseModel {
namespace {

// Replaces each "//" by "/", scanning from the left without overlap, so "///" becomes "//".
std::string FoldDoubleSlashes(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    result.push_back(text[i]);
    // The skipped slash is never compared again, so in "a///b" the first two become one and the
    // third is copied, giving "a//b".
    if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/') ++i;
  }
  return result;
}

// The configured host may carry its scheme ("https://images.example/"); the address gets one.
std::string_view BareHost(std::string_view host) {
  constexpr std::string_view kScheme = "https://";
  if (host.size() >= kScheme.size()) {
    bool same = true;
    for (std::size_t i = 0; i < kScheme.size() && same; ++i) {
      same = (host[i] | 0x20) == kScheme[i] || host[i] == kScheme[i];
    }
    if (same) host.remove_prefix(kScheme.size());
  }
  return host;
}

std::string Build(std::string_view configuredHost, std::string_view folder, std::string_view size,
                  std::string_view file) {
  std::string_view host = BareHost(configuredHost);
  std::string text;
  // The 3 is for the three joining slashes.
  text.reserve(host.size() + folder.size() + size.size() + file.size() + 3);
  text.append(host).append("/").append(folder).append("/").append(size).append("/").append(file);
  // The scheme is added after folding, which would otherwise turn its own "//" into "/". Host
  // "images.example/" and folder "cars" first join as "images.example//cars", and folding leaves
  // one slash.
  return "https://" + FoldDoubleSlashes(text);
}

}  // namespace

std::string ConvertUrl(std::string_view host, std::string_view folder, std::string_view file) {
  return Build(host, folder, "AUTOxAUTO", file);
}

std::string ConvertUrl(std::string_view host, std::string_view folder, std::string_view file, int width) {
  return Build(host, folder, std::to_string(width) + "xAUTO", file);
}

std::string ConvertUrl(std::string_view host, std::string_view folder, std::string_view file, int width, int height) {
  return Build(host, folder, std::to_string(width) + "x" + std::to_string(height), file);
}

std::string PictureName(std::string_view file) {
  if (file.find_first_of("/\\?#") == std::string_view::npos) return std::string(file);
  // The query goes first because it may hold slashes itself: "h/a.jpg?u=x/y" must give "a.jpg",
  // not "y".
  file = file.substr(0, file.find_first_of("?#"));
  const std::size_t slash = file.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? file : file.substr(slash + 1));
}

std::string RemoveAll(std::string_view text, std::string_view phrase) {
  // An empty phrase is found at every position without moving start forward, so the loop below
  // would not end.
  if (phrase.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  for (auto found = text.find(phrase); found != std::string_view::npos; found = text.find(phrase, start)) {
    result.append(text.substr(start, found - start));
    // The search resumes after the match in the source text, so a phrase formed by the joined
    // remains stays: removing "ab" from "aabb" gives "ab".
    start = found + phrase.size();
  }
  result.append(text.substr(start));
  return result;
}

}  // namespace DatabaseModel
