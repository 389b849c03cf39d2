#pragma once

#include <string>
#include <vector>

namespace varko::searchtext {

// Upper and lower case of any script (ICU), so "Sí" and "Não" change case whole.
std::string Upper(const std::string& text);
std::string Lower(const std::string& text);
// The texts joined by ", ".
std::string JoinComma(const std::vector<std::string>& parts);

}  // namespace varko::searchtext
