/*
 * Stores and reads text and image files below two roots, one persistent and one temporary.
 * Relative paths go through Resolve, which joins them to the chosen root or refuses them, so
 * SetRoots has to run first. Saving then creates the folder and hands the content to AtomicFile;
 * text can be enciphered on the way out and deciphered on the way in. Pictures are decoded by
 * ImageCodec under the shared media budget.
 */
#include "core/storage/FileManager.h"

#include <fstream>

#include "core/storage/AtomicFile.h"
#include "core/storage/StateText.h"
#include "core/storage/StoragePath.h"
#include "platform/runtime/Log.h"

namespace varko {

namespace fs = std::filesystem;
using Quillon::AtomicFile;
using Quillon::FileError;
using Quillon::StoragePath;
using Quillon::TextFileResult;

namespace {

FileManager::FileStatus EnsureFolder(const fs::path& folder) { return Quillon::AtomicFile::CreateFolders(folder); }

// The file name part of `filename` without its extension: "a/b/pic.jpg" gives "pic".
std::string BaseNameWithoutExtension(const std::string& filename) {
  std::string name = FileManager::GetFilename(filename);
  std::size_t dot = name.rfind('.');
  // Only the last extension goes: "a.tar.gz" gives "a.tar". A name whose only dot comes first,
  // such as ".cache", is kept whole.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// A file name given by a caller, possibly with folders: every component, the last one included,
// must be a safe name before any extension is added.
bool IsSafeFileName(const std::string& filename) {
  return StoragePath::IsSafeName(FileManager::GetFilename(filename)) && StoragePath::Confine(filename).has_value();
}

// "a/b/pic.jpg" gives "a/b"; a name without a slash gives an empty string.
std::string FolderPart(const std::string& filename) {
  std::size_t slash = filename.rfind('/');
  return slash == std::string::npos ? std::string() : filename.substr(0, slash);
}

}  // namespace

void FileManager::SetRoots(std::string persistentRoot, std::string temporaryRoot) {
  _persistentRoot = std::move(persistentRoot);
  _temporaryRoot = std::move(temporaryRoot);
}

// An unset root and a refused path both give an empty result; Resolve tells the two apart.
std::optional<fs::path> FileManager::ResolvePath(std::string_view path, bool isTemporary) const {
  const std::string& root = Root(isTemporary);
  if (root.empty()) return std::nullopt;
  return StoragePath::Join(root, path);
}

// `out` is written only on success, so callers must test the status before using it.
FileManager::FileStatus FileManager::Resolve(std::string_view path, bool isTemporary, fs::path& out) const {
  if (Root(isTemporary).empty()) return FileStatus::Failure(FileError::NotConfigured, "file store root not set");
  std::optional<fs::path> resolved = StoragePath::Join(Root(isTemporary), path);
  if (!resolved) return FileStatus::Failure(FileError::InvalidPath, "path outside the file store");
  out = std::move(*resolved);
  return FileStatus::Ok();
}

int FileManager::RemoveUnfinishedWrites() const {
  int removed = 0;
  // An unset root is skipped, so a call before SetRoots removes nothing.
  for (const std::string& root : {_persistentRoot, _temporaryRoot}) {
    if (!root.empty()) removed += AtomicFile::RemoveLeftovers(root);
  }
  if (removed > 0) varko::Log::Info("removed " + std::to_string(removed) + " files of unfinished writes");
  return removed;
}

// Checks names, resolves the path, enciphers if asked, checks the size and only then touches the
// disk. A refusal at any of these steps leaves an existing file as it was.
FileManager::FileStatus FileManager::SaveTextFile(const std::string& filename, const std::string& content,
                                                  const std::string& path, bool encoded, bool isTemporary,
                                                  const std::string& ext, std::uintmax_t maxBytes) {
  // The second test covers `ext`, which the first one does not see.
  if (!IsSafeFileName(filename) || !StoragePath::IsSafeName(GetFilename(filename) + "." + ext)) {
    return FileStatus::Failure(FileError::InvalidPath, "unsafe file name");
  }
  fs::path file;
  FileStatus resolved = Resolve(path + "/" + filename + "." + ext, isTemporary, file);
  if (!resolved.ok()) return resolved;
  std::string text = content;
  if (encoded) {
    // Without a cipher the save fails instead of writing the text in plain form.
    if (!_security) return FileStatus::Failure(FileError::NotConfigured, "no cipher configured");
    std::optional<std::string> enciphered = Quillon::StateText::Encode(*_security, content);
    if (!enciphered) return FileStatus::Failure(FileError::IoError, "cannot encipher");
    text = std::move(*enciphered);
  }
  // The limit applies to the text as it will be stored, after enciphering. LoadTextFile measures
  // the file's size, so the same limit means the same thing in both directions.
  if (text.size() > maxBytes) {
    varko::Log::Error("state file " + GetFilename(filename) + "." + ext + " not written: " +
                      std::to_string(text.size()) + " bytes, more than " + std::to_string(maxBytes));
    return FileStatus::Failure(FileError::TooLarge, "file too large");
  }
  // AtomicFile::Write does not create folders; its new file could not be opened in a missing one.
  FileStatus folder = EnsureFolder(file.parent_path());
  if (!folder.ok()) return folder;
  return AtomicFile::Write(file, text);
}

// Returns the text together with a status; the text is empty on every failure. `filename`, `path`
// and `ext` must be the ones used for saving, and `decoded` must match `encoded`.
TextFileResult FileManager::LoadTextFile(const std::string& filename, const std::string& path, bool decoded,
                                         bool isTemporary, const std::string& ext, std::uintmax_t maxBytes) {
  if (!IsSafeFileName(filename) || !StoragePath::IsSafeName(GetFilename(filename) + "." + ext)) {
    return {FileStatus::Failure(FileError::InvalidPath, "unsafe file name"), ""};
  }
  fs::path file;
  FileStatus resolved = Resolve(path + "/" + filename + "." + ext, isTemporary, file);
  if (!resolved.ok()) return {resolved, ""};
  std::error_code ec;
  // A missing file gets its own error, so a caller can tell a first start from a file that cannot
  // be read.
  if (!fs::exists(file, ec)) return {FileStatus::Failure(FileError::NotFound, "no such file"), ""};
  if (!fs::is_regular_file(file, ec)) return {FileStatus::Failure(FileError::IoError, "not a file"), ""};
  const std::uintmax_t size = fs::file_size(file, ec);
  // Tested before reading, so an oversized file is not loaded into memory.
  if (!ec && size > maxBytes) {
    varko::Log::Error("state file " + GetFilename(filename) + "." + ext + " refused: " + std::to_string(size) +
                      " bytes, more than " + std::to_string(maxBytes));
    return {FileStatus::Failure(FileError::TooLarge, "file too large"), ""};
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return {FileStatus::Failure(FileError::IoError, "cannot open file"), ""};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {FileStatus::Failure(FileError::IoError, "cannot read file"), ""};
  // An empty file is a success with empty text even when decoding is asked for, and needs no
  // cipher.
  if (!decoded || text.empty()) return {FileStatus::Ok(), std::move(text)};
  if (!_security) return {FileStatus::Failure(FileError::NotConfigured, "no cipher configured"), ""};
  std::optional<std::string> plain = Quillon::StateText::Decode(*_security, text);
  if (!plain) return {FileStatus::Failure(FileError::DecodeFailed, "neither enciphered text nor Base64"), ""};
  return {FileStatus::Ok(), std::move(*plain)};
}

// A non-empty `ext` replaces the extension of `filename`; an empty one leaves the name as given.
FileManager::FileStatus FileManager::SaveImageFile(const std::string& filename, const Bytes& content,
                                                   const std::string& path, bool isTemporary, const std::string& ext) {
  // Refused before anything is written, so an empty download cannot replace a good picture.
  if (content.empty()) return FileStatus::Failure(FileError::InvalidInput, "no image bytes");
  if (!IsSafeFileName(filename)) return FileStatus::Failure(FileError::InvalidPath, "unsafe file name");
  std::string relative = filename;
  // "a/b/pic.png" with "jpg" becomes "a/b/pic.jpg".
  if (!ext.empty()) relative = FolderPart(filename) + "/" + BaseNameWithoutExtension(filename) + "." + ext;
  // The name may have been rebuilt with `ext`, so the final form is tested again.
  if (!StoragePath::IsSafeName(GetFilename(relative))) {
    return FileStatus::Failure(FileError::InvalidPath, "unsafe file name");
  }
  fs::path file;
  FileStatus resolved = Resolve(path + "/" + relative, isTemporary, file);
  if (!resolved.ok()) return resolved;
  FileStatus folder = EnsureFolder(file.parent_path());
  if (!folder.ok()) return folder;
  // The view only borrows the bytes, which is enough because the write finishes before the call
  // returns.
  return AtomicFile::Write(file, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

FileManager::TextureResult FileManager::ReadTexture(const Bytes& data, TextureWrapMode wrapMode) const {
  return platform::media::ImageCodec::DecodeTexture(data, wrapMode, {.budget = _mediaBudget});
}

FileManager::TextureResult FileManager::ReadTexture(const std::string& filepath, bool isTemporary,
                                                    TextureWrapMode wrapMode) const {
  fs::path file;
  FileStatus resolved = Resolve(filepath, isTemporary, file);
  if (!resolved.ok()) {
    // The result type carries a media error, so every path failure becomes InvalidInput and only
    // the message keeps the reason.
    return {platform::media::MediaStatus::Failure(platform::media::MediaError::InvalidInput, resolved.message), {}};
  }
  return ReadTextureAtPath(file, wrapMode);
}

FileManager::TextureResult FileManager::ReadTextureAtPath(const fs::path& absolutePath,
                                                          TextureWrapMode wrapMode) const {
  return platform::media::ImageCodec::LoadTexture(absolutePath, wrapMode, {.budget = _mediaBudget});
}

// The path is used as given, without a root. A callback that is set runs exactly once before the
// return, with an empty handle and no bytes if the picture cannot be read or decoded.
void FileManager::ReadImage(const fs::path& path,
                            const std::function<void(platform::media::TextureHandle, Bytes)>& returnImageUpload) const {
  if (!returnImageUpload) return;
  std::error_code ec;
  Bytes bytes;
  if (fs::is_regular_file(path, ec)) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Part of a picture is dropped after a read error, so it is not decoded as if it were whole.
    if (in.bad()) bytes.clear();
  }
  TextureResult texture = ReadTexture(bytes);
  if (!texture.ok()) {
    returnImageUpload({}, {});
    return;
  }
  // The bytes are the file's own encoded content, not the decoded pixels.
  returnImageUpload(texture.texture, std::move(bytes));
}

// False covers a folder, a missing file, a refused path and an unset root alike.
bool FileManager::HasFile(const std::string& path, bool isTemporary) const {
  fs::path file;
  if (!Resolve(path, isTemporary, file).ok()) return false;
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

bool FileManager::HasFile(const std::string& filename, const std::string& path, bool isTemporary) const {
  return HasFile(path + "/" + filename, isTemporary);
}

// A size of 0 means an empty file only when the status is Ok, since failures also carry 0.
FileSizeResult FileManager::FileContentLength(const std::string& path, bool isTemporary) const {
  fs::path file;
  FileStatus resolved = Resolve(path, isTemporary, file);
  if (!resolved.ok()) return {resolved, 0};
  std::error_code ec;
  std::uintmax_t size = fs::file_size(file, ec);
  if (ec) return {FileStatus::FromErrorCode(ec, "cannot read file size"), 0};
  return {FileStatus::Ok(), size};
}

// Creates the folder when it is missing, along with its missing parents.
FileManager::FileStatus FileManager::CheckDirectory(const std::string& pathFolder, bool isTemporary) {
  fs::path folder;
  FileStatus resolved = Resolve(pathFolder, isTemporary, folder);
  return resolved.ok() ? EnsureFolder(folder) : resolved;
}

// Works on the path as given, without a root. A bare "pic.jpg" has no parent and is refused.
FileManager::FileStatus FileManager::CheckPathfileHasFolder(const fs::path& filepath) {
  if (!filepath.has_parent_path()) return FileStatus::Failure(FileError::InvalidPath, "no folder in path");
  return EnsureFolder(filepath.parent_path());
}

// Only '/' separates components. A path ending in a slash gives an empty name: "a/b/" has nothing
// after the last one.
std::string FileManager::GetFilename(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace varko
