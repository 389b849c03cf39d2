#pragma once

#include <filesystem>
#include <string_view>

#include "core/storage/FileStatus.h"

namespace Quillon {

// Whole-file writes that never leave a half-written file in place of a good one: the content goes
// to a new file beside the target, is flushed to disk, and only then renamed over the target. On
// any failure the new file is removed and the target is left as it was.
class AtomicFile {
 public:
  static FileStatus Write(const std::filesystem::path& target, std::string_view content);
  // Copies `source` to `target` the same way.
  static FileStatus Copy(const std::filesystem::path& source, const std::filesystem::path& target);
};

}  // namespace Quillon
