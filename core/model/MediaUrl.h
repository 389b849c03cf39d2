#pragma once

#include <string>
#include <string_view>

namespace DatabaseModel {

// Addresses of the image host `host` (the configuration's "imageHost", with or without its
// "https://"): "https://" + host + "/" + folder + "/" + size + "/" + file, with every "//" after
// the scheme folded to "/" (left to right, without overlap). The size segment is "AUTOxAUTO"
// (stored size), width + "xAUTO", or width + "x" + height.
std::string ConvertUrl(std::string_view host, std::string_view folder, std::string_view file);
std::string ConvertUrl(std::string_view host, std::string_view folder, std::string_view file, int width);
std::string ConvertUrl(std::string_view host, std::string_view folder, std::string_view file, int width, int height);

// The file name of a picture that the server may send as a whole address: the last segment,
// without a query or fragment ("https://h/x/a.jpg?v=2" gives "a.jpg"); a plain name as it is.
std::string PictureName(std::string_view file);

// Every occurrence of `phrase` removed from `text`.
std::string RemoveAll(std::string_view text, std::string_view phrase);

}  // namespace DatabaseModel
