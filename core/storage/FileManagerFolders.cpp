/*
 * Moves, copies, lists and removes files and folders below one of two roots, picked by
 * `isTemporary`. Relative paths go through Resolve before the disk is touched, and a path it
 * refuses ends the operation with that status. Both kinds of copy end in CopyInto, RemoveOnlyFiles
 * works from the list ListFiles builds, and emptying a folder is left to RemoveEntries. A goal
 * already met, such as a move target that exists or a file already gone, counts as success.
 */
#include <algorithm>

#include "core/storage/AtomicFile.h"
#include "core/storage/FileManager.h"
#include "core/storage/StoragePath.h"

namespace varko {

namespace fs = std::filesystem;
using Quillon::FileError;
using Quillon::StoragePath;

namespace {

FileManager::FileStatus EnsureFolder(const fs::path& folder) { return Quillon::AtomicFile::CreateFolders(folder); }

// Looks at the entry itself and not at what a link points to, so a dangling symbolic link still
// counts as present and its name as taken.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Removes every entry directly in `folder`, files or folders as asked.
FileManager::FileStatus RemoveEntries(const fs::path& folder, bool files, bool folders) {
  // Victims are collected first and removed afterwards, because a directory iterator gives no
  // guarantee about entries that vanish while it is walking.
  std::error_code ec;
  std::vector<fs::path> victims;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    // is_directory follows links, so the second test is what makes a link to a folder count as a
    // file; remove_all then deletes the link and leaves the folder behind it alone.
    bool isFolder = it->is_directory(typeEc) && !it->is_symlink(typeEc);
    if ((isFolder && folders) || (!isFolder && files)) victims.push_back(it->path());
  }
  // A folder that does not exist has nothing to remove and falls through to success.
  if (ec && ec != std::errc::no_such_file_or_directory) return FileManager::FileStatus::FromErrorCode(ec, "cannot list folder");
  FileManager::FileStatus result = FileManager::FileStatus::Ok();
  for (const fs::path& victim : victims) {
    std::error_code removeEc;
    fs::remove_all(victim, removeEc);
    // Only the first failure is kept for the caller; the remaining victims are still tried.
    if (removeEc && result.ok()) result = FileManager::FileStatus::FromErrorCode(removeEc, "cannot remove");
  }
  return result;
}

}  // namespace

// Both paths are resolved before anything changes, so a bad target name creates no folder. When
// the target exists the call succeeds without moving: the source stays where it was and the target
// keeps its content.
FileManager::FileStatus FileManager::MoveFile(const std::string& oldFilepath, const std::string& newFilepath,
                                              bool isTemporary) {
  fs::path source, target;
  FileStatus resolved = Resolve(oldFilepath, isTemporary, source);
  if (resolved.ok()) resolved = Resolve(newFilepath, isTemporary, target);
  if (!resolved.ok()) return resolved;
  if (source == Root(isTemporary) || target == Root(isTemporary)) {
    return FileStatus::Failure(FileError::InvalidPath, "empty path");
  }
  FileStatus folder = EnsureFolder(target.parent_path());
  if (!folder.ok()) return folder;
  // Must come before the rename, which on POSIX systems silently replaces an existing file.
  if (Exists(target)) return FileStatus::Ok();
  std::error_code ec;
  fs::rename(source, target, ec);
  return ec ? FileStatus::FromErrorCode(ec, "cannot move file") : FileStatus::Ok();
}

FileManager::FileStatus FileManager::CopyFile(const std::string& originFilepath, const std::string& newFilepath,
                                              bool isTemporary) {
  fs::path source;
  FileStatus resolved = Resolve(originFilepath, isTemporary, source);
  if (!resolved.ok()) return resolved;
  return CopyInto(source, newFilepath, isTemporary);
}

// The source may lie outside both roots, so it skips Resolve and only has to be absolute, which
// keeps it independent of the working directory. The target is still confined by CopyInto.
FileManager::FileStatus FileManager::CopyExternalFile(const fs::path& originFilepath, const std::string& newFilepath,
                                                      bool isTemporary) {
  if (!originFilepath.is_absolute()) return FileStatus::Failure(FileError::InvalidPath, "source path not absolute");
  return CopyInto(originFilepath, newFilepath, isTemporary);
}

// Never overwrites: an existing target is left alone and the source is not read. The copy goes
// through a temporary file, so a failed copy leaves no partial target that would later count as
// present.
FileManager::FileStatus FileManager::CopyInto(const fs::path& source, const std::string& newFilepath,
                                              bool isTemporary) {
  fs::path target;
  FileStatus resolved = Resolve(newFilepath, isTemporary, target);
  if (!resolved.ok()) return resolved;
  if (target == Root(isTemporary)) return FileStatus::Failure(FileError::InvalidPath, "empty path");
  if (Exists(target)) return FileStatus::Ok();
  std::error_code ec;
  // Tested before the target's folder is made, so a missing source leaves no empty folders behind.
  // A source that is a folder is reported as NotFound too.
  if (!fs::is_regular_file(source, ec)) return FileStatus::Failure(FileError::NotFound, "no source file");
  FileStatus folder = EnsureFolder(target.parent_path());
  if (!folder.ok()) return folder;
  return Quillon::AtomicFile::Copy(source, target);
}

FileManager::FileStatus FileManager::RemoveFile(const std::string& path, bool isTemporary) {
  fs::path file;
  FileStatus resolved = Resolve(path, isTemporary, file);
  if (!resolved.ok()) return resolved;
  std::error_code ec;
  fs::file_status status = fs::symlink_status(file, ec);
  if (status.type() == fs::file_type::not_found) return FileStatus::Ok();
  // Without this test fs::remove would delete an empty folder as readily as a file.
  if (status.type() == fs::file_type::directory) return FileStatus::Failure(FileError::InvalidPath, "a folder");
  fs::remove(file, ec);
  return ec ? FileStatus::FromErrorCode(ec, "cannot remove file") : FileStatus::Ok();
}

// Walks the whole tree below the folder and returns full paths. If the walk breaks off, the
// entries found so far come back together with the failed status, so callers must look at both.
FileListResult FileManager::ListFiles(const std::string& path, bool isTemporary) const {
  fs::path folder;
  FileStatus resolved = Resolve(path, isTemporary, folder);
  if (!resolved.ok()) return {resolved, {}};
  FileListResult result;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryEc;
    if (!it->is_regular_file(entryEc)) continue;
    FileEntry entry;
    entry.path = it->path().string();
    entry.name = it->path().filename().string();
    entry.size = it->file_size(entryEc);
    entry.lastWriteTime = it->last_write_time(entryEc);
    result.files.push_back(std::move(entry));
  }
  if (ec) result.status = FileStatus::FromErrorCode(ec, "cannot list folder");
  // The file system yields entries in no particular order; sorting by path makes the result
  // repeatable.
  std::sort(result.files.begin(), result.files.end(),
            [](const FileEntry& a, const FileEntry& b) { return a.path < b.path; });
  return result;
}

// Reaches files at every depth but leaves the folders standing. With a/x and a/b/y, calling it on
// "a" removes x and y and keeps a/b, while RemoveOnlyFolders on "a" removes b together with y and
// keeps x.
FileManager::FileStatus FileManager::RemoveOnlyFiles(const std::string& path, bool isTemporary) {
  FileListResult listed = ListFiles(path, isTemporary);
  if (!listed.status.ok() && listed.status.error != FileError::NotFound) return listed.status;
  FileStatus result = FileStatus::Ok();
  for (const FileEntry& file : listed.files) {
    std::error_code ec;
    fs::remove(file.path, ec);
    if (ec && result.ok()) result = FileStatus::FromErrorCode(ec, "cannot remove file");
  }
  return result;
}

FileManager::FileStatus FileManager::RemoveOnlyFolders(const std::string& path, bool isTemporary) {
  fs::path folder;
  FileStatus resolved = Resolve(path, isTemporary, folder);
  if (!resolved.ok()) return resolved;
  return RemoveEntries(folder, false, true);
}

// The first-run wipe calls this with an empty path: it empties the application's own root and
// nothing else, and refuses a root that is not set, relative, or the top of the file system.
FileManager::FileStatus FileManager::RemoveFolder(const std::string& path, bool isTemporary) {
  fs::path folder;
  FileStatus resolved = Resolve(path, isTemporary, folder);
  if (!resolved.ok()) return resolved;
  // Checked for subfolders as well, before anything is deleted.
  if (!StoragePath::IsUsableRoot(Root(isTemporary))) {
    return FileStatus::Failure(FileError::InvalidPath, "root cannot be wiped");
  }
  if (folder == Root(isTemporary)) return RemoveEntries(folder, true, true);
  std::error_code ec;
  // A missing folder, a plain file or a link is left as it is and reported as success; only a real
  // folder goes on to remove_all.
  if (fs::symlink_status(folder, ec).type() != fs::file_type::directory) return FileStatus::Ok();
  fs::remove_all(folder, ec);
  return ec ? FileStatus::FromErrorCode(ec, "cannot remove folder") : FileStatus::Ok();
}

}  // namespace varko
