#include "core/storage/StoragePath.h"

namespace Quillon {

std::optional<std::string> StoragePath::Confine(std::string_view relative) {
  std::string out;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    if (!part.empty()) {
      if (!IsSafeName(part)) return std::nullopt;
      if (!out.empty()) out.push_back('/');
      out.append(part);
    }
    start = end + 1;
  }
  return out;
}

std::optional<std::filesystem::path> StoragePath::Join(const std::filesystem::path& root, std::string_view relative) {
  if (root.empty()) return std::nullopt;
  std::optional<std::string> confined = Confine(relative);
  if (!confined) return std::nullopt;
  if (confined->empty()) return root;
  return root / *confined;
}

std::optional<std::filesystem::path> StoragePath::Join(const std::filesystem::path& root, std::string_view first,
                                                       std::string_view second) {
  std::optional<std::string> a = Confine(first);
  std::optional<std::string> b = Confine(second);
  if (!a || !b) return std::nullopt;
  if (a->empty()) return Join(root, *b);
  if (b->empty()) return Join(root, *a);
  return Join(root, *a + "/" + *b);
}

bool StoragePath::IsSafeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::string> StoragePath::NameFromAddress(std::string_view address) {
  address = address.substr(0, address.find_first_of("?#"));
  std::size_t slash = address.rfind('/');
  std::string_view name = slash == std::string_view::npos ? address : address.substr(slash + 1);
  if (!IsSafeName(name)) return std::nullopt;
  return std::string(name);
}

bool StoragePath::IsUsableRoot(const std::filesystem::path& root) {
  if (root.empty() || !root.is_absolute()) return false;
  std::filesystem::path normal = root.lexically_normal();
  if (normal.has_filename() == false) normal = normal.parent_path();
  return normal != normal.root_path() && !normal.empty();
}

}  // namespace Quillon
