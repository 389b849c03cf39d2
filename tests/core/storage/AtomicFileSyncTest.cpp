// Every write of a state file reaches the disk in the order that survives a power cut: the new
// file is flushed before it is renamed over the old one, and the folder after the rename. fsync
// is interposed in this program (forwarded to the C library's) to see which file each flush was
// for, and what the target held at that moment.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/storage/AtomicFile.h"
#include "tests/core/storage/TempFolder.h"

namespace {

struct Flush {
  std::string path;         // the file or folder flushed
  std::string targetHeld;   // the target's content then
};

std::mutex flushMutex;
std::vector<Flush> flushes;
std::string watchedTarget;

std::string Content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int fsync(int fd) {
  using Real = int (*)(int);
  static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsync"));
  char link[PATH_MAX] = {};
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(self.c_str(), link, sizeof link - 1);
  {
    std::lock_guard lock(flushMutex);
    if (!watchedTarget.empty()) flushes.push_back({n > 0 ? std::string(link, static_cast<size_t>(n)) : "", Content(watchedTarget)});
  }
  return real(fd);
}

namespace {

using Quillon::AtomicFile;

TEST(AtomicFileSync, TheNewFileIsFlushedBeforeTheRenameAndTheFolderAfterIt) {
  struct Case {
    std::string name;
    std::function<bool(const std::filesystem::path& target, const std::filesystem::path& source)> write;
  };
  const std::vector<Case> cases = {
      {"write", [](const auto& target, const auto&) { return AtomicFile::Write(target, "new content").ok(); }},
      {"copy", [](const auto& target, const auto& source) { return AtomicFile::Copy(source, target).ok(); }},
      {"stream", [](const auto& target, const auto&) {
         AtomicFile::Stream stream(target);
         return stream.Append("new ") && stream.Append("content") && stream.Commit().ok();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.Write("user.varko", "old content");
    folder.Write("source.bin", "new content");
    const auto target = folder.Path() / "user.varko";
    {
      std::lock_guard lock(flushMutex);
      flushes.clear();
      watchedTarget = target.string();
    }
    ASSERT_TRUE(c.write(target, folder.Path() / "source.bin"));
    std::vector<Flush> seen;
    {
      std::lock_guard lock(flushMutex);
      seen = flushes;
      watchedTarget.clear();
    }
    ASSERT_EQ(seen.size(), 2u);
    // The new file, beside the target under a temporary name, while the target is still the old one.
    const std::filesystem::path first(seen[0].path);
    EXPECT_EQ(first.parent_path(), std::filesystem::canonical(folder.Path()));
    EXPECT_TRUE(AtomicFile::IsLeftoverName(first.filename().string())) << first;
    EXPECT_EQ(seen[0].targetHeld, "old content");
    // Then the folder, once the rename has put the new content in place.
    EXPECT_EQ(std::filesystem::path(seen[1].path), std::filesystem::canonical(folder.Path()));
    EXPECT_EQ(seen[1].targetHeld, "new content");
    EXPECT_EQ(folder.Read("user.varko"), "new content");
  }
}

}  // namespace
