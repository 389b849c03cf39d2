#pragma once

#include <optional>
#include <string>
#include <vector>

namespace operator_sim {

// The reference pictures of the registration wizard on the media host, under "/register/image/":
// the two document examples and the 8 exterior, 8 position and 5 interior references.
std::vector<std::string> RegisterReferencePaths();
// A PNG of that reference (a card with its kind, number and a drawn outline), made with cairo;
// nothing for a path that is not one of them.
std::optional<std::string> MakeReferencePng(const std::string& path);

}  // namespace operator_sim
