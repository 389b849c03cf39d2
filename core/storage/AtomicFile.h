#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/storage/FileStatus.h"

namespace Quillon {

// Whole-file writes that never leave a half-written file in place of a good one: the content goes
// to a new file beside the target, is flushed to disk, and only then renamed over the target; the
// folder is flushed after the rename, so the new name survives a power cut. On any failure the new
// file is removed and the target is left as it was.
class AtomicFile {
 public:
  static FileStatus Write(const std::filesystem::path& target, std::string_view content);
  // Copies `source` to `target` the same way.
  static FileStatus Copy(const std::filesystem::path& source, const std::filesystem::path& target);
  // Creates the missing folders of `folder`, each open to the application alone (0700, as an app
  // sandbox gives); folders that exist are left as they are.
  static FileStatus CreateFolders(const std::filesystem::path& folder);
  // Removes the new files that writes killed midway left under `folder` (at any depth); returns
  // how many. Run at start, before anything writes.
  static int RemoveLeftovers(const std::filesystem::path& folder);
  static bool IsLeftoverName(const std::string& name);

  // The same for content that arrives in pieces (a download): Append as it comes, then Commit.
  // A stream destroyed without a successful Commit removes its new file; the target stays as it
  // was.
  class Stream {
   public:
    explicit Stream(std::filesystem::path target);
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    bool Append(std::string_view bytes);
    FileStatus Commit();
    // Why the stream failed (creating or writing); Ok while it works.
    const FileStatus& status() const { return _status; }

   private:
    std::filesystem::path _target;
    std::filesystem::path _temp;
    int _fd = -1;
    FileStatus _status = FileStatus::Ok();
  };
};

}  // namespace Quillon
