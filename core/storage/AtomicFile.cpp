/*
 * Replaces whole files by writing a sibling file, flushing it and renaming it over the target.
 * Write, Copy and Stream share the same path: CreateSibling opens the new file, WriteAll fills it
 * and Finish puts it in place. The sibling's name follows a fixed pattern, which lets
 * RemoveLeftovers recognise files that an interrupted write left behind. Errors travel back as
 * FileStatus values built from errno.
 */
#include "core/storage/AtomicFile.h"

#include <cerrno>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"

namespace Quillon {
namespace {

// Sole owner of a descriptor: it closes it on every way out of a scope. A negative value means
// there is nothing to close.
class UniqueFd {
 public:
  explicit UniqueFd(int fd) : _fd(fd) {}
  ~UniqueFd() {
    if (_fd >= 0) ::close(_fd);
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  int get() const { return _fd; }
  // Gives up ownership, so the destructor does not close the descriptor a second time.
  int Release() {
    int fd = _fd;
    _fd = -1;
    return fd;
  }

 private:
  int _fd;
};

// Call it directly after the failing system call, since any later call may overwrite errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

// A new file is named "." + the target's name + TEMP_MARK + 16 hexadecimal digits.
constexpr std::string_view TEMP_MARK = ".tmp-";
// Two digits for each of the 8 random bytes drawn in CreateSibling; change both together, or
// IsLeftoverName stops recognising the files.
constexpr std::size_t TEMP_DIGITS = 16;

// One write may accept fewer bytes than asked, so the loop goes on with the rest. On false, errno
// still holds the reason for LastError. Size zero succeeds without writing.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      // A signal interrupted the call before any byte was written; try again.
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A new file beside `target` with an unpredictable name, created exclusively and readable by the
// application alone.
FileStatus CreateSibling(const std::filesystem::path& target, std::filesystem::path& temp, int& fd) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    auto random = platform::crypto::SecureRandom::Generate(8);
    if (!random.ok()) return FileStatus::Failure(FileError::IoError, "no random source for a temporary name");
    temp = target;
    // A shortened copy of the name keeps the temporary name within the file system's limit.
    temp.replace_filename("." + target.filename().string().substr(0, 64) + std::string(TEMP_MARK) +
                          platform::crypto::Hex::Encode(random.bytes));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) return FileStatus::Ok();
    // Only a name already taken is worth another random draw; any other error would come back on
    // each attempt.
    if (errno != EEXIST) return FileStatus::FromErrorCode(LastError(), "cannot create file");
  }
  return FileStatus::Failure(FileError::IoError, "cannot create a temporary file");
}

// Takes the descriptor over and closes it. The order matters: the content is flushed before the
// rename, so the target's name does not come to stand for data that is not yet on disk.
FileStatus Finish(UniqueFd& fd, const std::filesystem::path& temp, const std::filesystem::path& target) {
  std::error_code ignored;
  if (::fsync(fd.get()) != 0) {
    // The status is taken before the removal, which could change errno.
    FileStatus status = FileStatus::FromErrorCode(LastError(), "cannot flush file");
    std::filesystem::remove(temp, ignored);
    return status;
  }
  if (::close(fd.Release()) != 0) {
    FileStatus status = FileStatus::FromErrorCode(LastError(), "cannot close file");
    std::filesystem::remove(temp, ignored);
    return status;
  }
  std::error_code ec;
  // Both paths lie in the same folder, so the rename stays within one file system and replaces an
  // existing target in a single step.
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::filesystem::remove(temp, ignored);
    return FileStatus::FromErrorCode(ec, "cannot replace file");
  }
  // The rename is durable only once the folder's entry is on disk too.
  UniqueFd folder(::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0 || ::fsync(folder.get()) != 0) return FileStatus::FromErrorCode(LastError(), "cannot flush folder");
  return FileStatus::Ok();
}

}  // namespace

FileStatus AtomicFile::Write(const std::filesystem::path& target, std::string_view content) {
  std::filesystem::path temp;
  int rawFd = -1;
  FileStatus created = CreateSibling(target, temp, rawFd);
  if (!created.ok()) return created;
  UniqueFd fd(rawFd);
  if (!WriteAll(fd.get(), content.data(), content.size())) {
    FileStatus status = FileStatus::FromErrorCode(LastError(), "cannot write file");
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return status;
  }
  return Finish(fd, temp, target);
}

// The source is opened first, so a missing one fails before any new file is created.
FileStatus AtomicFile::Copy(const std::filesystem::path& source, const std::filesystem::path& target) {
  UniqueFd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return FileStatus::FromErrorCode(LastError(), "cannot open source file");
  std::filesystem::path temp;
  int rawFd = -1;
  FileStatus created = CreateSibling(target, temp, rawFd);
  if (!created.ok()) return created;
  UniqueFd out(rawFd);
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(in.get(), buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    // A failed read and a failed write both leave their reason in errno, so one branch serves
    // both.
    if (n < 0 || !WriteAll(out.get(), buffer, static_cast<std::size_t>(n))) {
      FileStatus status = FileStatus::FromErrorCode(LastError(), "cannot copy file");
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return status;
    }
  }
  return Finish(out, temp, target);
}

// Builds the path one component at a time: "a/b/c" tries "a", then "a/b", then "a/b/c".
FileStatus AtomicFile::CreateFolders(const std::filesystem::path& folder) {
  if (folder.empty()) return FileStatus::Failure(FileError::InvalidPath, "empty folder path");
  std::filesystem::path built;
  for (const std::filesystem::path& part : folder) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) == 0 || errno == EEXIST) continue;
    return FileStatus::FromErrorCode(LastError(), "cannot create folder");
  }
  std::error_code ec;
  // EEXIST is also reported when a plain file has the name, so the result is checked to be a
  // folder.
  if (!std::filesystem::is_directory(folder, ec)) return FileStatus::Failure(FileError::IoError, "not a folder");
  return FileStatus::Ok();
}

// For ".pic.jpg.tmp-" followed by 16 digits the size is 29, the digits start at 13 and the mark is
// expected at 8. Only lower-case digits match.
bool AtomicFile::IsLeftoverName(const std::string& name) {
  if (name.size() < 1 + TEMP_MARK.size() + TEMP_DIGITS || name[0] != '.') return false;
  const std::size_t digits = name.size() - TEMP_DIGITS;
  if (name.compare(digits - TEMP_MARK.size(), TEMP_MARK.size(), TEMP_MARK) != 0) return false;
  return name.find_first_not_of("0123456789abcdef", digits) == std::string::npos;
}

int AtomicFile::RemoveLeftovers(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  // Paths are gathered first and removed afterwards, so the folders do not change while they are
  // being walked.
  std::vector<std::filesystem::path> found;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // is_regular_file follows links, hence the separate test that leaves symbolic links alone.
    if (it->is_regular_file(ec) && !it->is_symlink(ec) && IsLeftoverName(it->path().filename().string())) {
      found.push_back(it->path());
    }
  }
  for (const auto& path : found) removed += std::filesystem::remove(path, ec) ? 1 : 0;
  return removed;
}

// A failure to create the file is kept in the status; Append and Commit then refuse to work.
AtomicFile::Stream::Stream(std::filesystem::path target) : _target(std::move(target)) {
  _status = CreateSibling(_target, _temp, _fd);
  if (!_status.ok()) _fd = -1;
}

AtomicFile::Stream::~Stream() {
  // An open descriptor here means Commit did not take the file over, so it is discarded.
  if (_fd < 0) return;
  ::close(_fd);
  std::error_code ignored;
  std::filesystem::remove(_temp, ignored);
}

// The first failed write is remembered and later pieces are refused, so content with a gap cannot
// be committed.
bool AtomicFile::Stream::Append(std::string_view bytes) {
  if (_fd < 0 || !_status.ok()) return false;
  if (WriteAll(_fd, bytes.data(), bytes.size())) return true;
  _status = FileStatus::FromErrorCode(LastError(), "cannot write file");
  return false;
}

FileStatus AtomicFile::Stream::Commit() {
  if (_fd < 0 || !_status.ok()) return _status.ok() ? FileStatus::Failure(FileError::IoError, "no file") : _status;
  UniqueFd fd(_fd);
  // Finish now owns the descriptor and removes the new file itself if a step up to the rename
  // fails; the destructor must find nothing to do. A second Commit therefore reports "no file".
  _fd = -1;
  _status = Finish(fd, _temp, _target);
  return _status;
}

}  // namespace Quillon
