#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Quillon {

// Paths inside the file store's roots. Every relative path stays under its root: a component
// "." or "..", a backslash or a NUL anywhere refuses the path; leading and repeated "/" are
// dropped, so "/vehicles/" names the folder "vehicles" under the root, not one at the top of the
// file system.
class StoragePath {
 public:
  // The relative path in normal form ("a/b"), "" for the root itself, nothing when refused.
  static std::optional<std::string> Confine(std::string_view relative);
  static std::optional<std::filesystem::path> Join(const std::filesystem::path& root, std::string_view relative);
  // Joins several relative parts ("folder", "name.ext") under one root.
  static std::optional<std::filesystem::path> Join(const std::filesystem::path& root, std::string_view first,
                                                   std::string_view second);

  // A single file or folder name: not empty, ".", or "..", and free of "/", "\\" and NUL.
  static bool IsSafeName(std::string_view name);
  // The last component of an address's path, its query and fragment removed; nothing when that
  // is not a safe name.
  static std::optional<std::string> NameFromAddress(std::string_view address);
  // A root that may be wiped: absolute and not the top of the file system.
  static bool IsUsableRoot(const std::filesystem::path& root);
};

}  // namespace Quillon
