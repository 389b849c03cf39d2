#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/FileStatus.h"
#include "platform/runtime/Component.h"
#include "core/storage/SecurityUtils.h"
#include "platform/media/ImageCodec.h"

namespace varko {

struct FileEntry {
  std::string path;  // full path
  std::string name;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type lastWriteTime;
};

struct FileListResult {
  Quillon::FileStatus status;
  std::vector<FileEntry> files;
};

struct FileSizeResult {
  Quillon::FileStatus status;
  std::uintmax_t size = 0;
};

// Every file the application keeps on the device: two roots (persistent data, temporary cache),
// the enciphered state files, images and folder operations. Relative paths are confined to their
// root; failures come back as a status.
class FileManager : public Component {
 public:
  using Bytes = platform::media::Bytes;
  using TextureResult = platform::media::TextureResult;
  using TextureWrapMode = platform::media::TextureWrapMode;
  using FileStatus = Quillon::FileStatus;

  static constexpr int SIZE_TEXTURE = 128;

  FileManager() = default;

  // Roots and cipher come from the configuration; until they are set the operations report
  // NotConfigured.
  void SetRoots(std::string persistentRoot, std::string temporaryRoot);
  void SetSecurity(Quillon::Utils::SecurityUtils security) { _security.emplace(std::move(security)); }
  // Removes what writes killed midway left in both roots (their ".tmp-" files); returns how many.
  int RemoveUnfinishedWrites() const;
  // The runtime's budget of decoded media, which every picture read here is charged to.
  void SetMediaBudget(platform::media::MediaBudget* budget) { _mediaBudget = budget; }
  const std::string& PersistentRoot() const { return _persistentRoot; }
  const std::string& TemporaryRoot() const { return _temporaryRoot; }
  // Root joined with `path`; nothing when the root is not set or the path would leave it.
  std::optional<std::filesystem::path> ResolvePath(std::string_view path, bool isTemporary = false) const;

  // A text whose file would pass `maxBytes` (the cap its reader applies) is refused (TooLarge) and
  // the file already there is kept, so a file written is always one that reads back.
  FileStatus SaveTextFile(const std::string& filename, const std::string& content, const std::string& path = "",
                          bool encoded = true, bool isTemporary = false, const std::string& ext = "json",
                          std::uintmax_t maxBytes = MAX_STATE_FILE_BYTES);
  // A missing file reads as "" (NotFound); with `decoded`, a text that is neither enciphered nor
  // Base64 reads as "" (DecodeFailed).
  // A file larger than maxBytes is refused unread (TooLarge) and logged.
  Quillon::TextFileResult LoadTextFile(const std::string& filename, const std::string& path = "", bool decoded = true,
                                       bool isTemporary = false, const std::string& ext = "json",
                                       std::uintmax_t maxBytes = MAX_STATE_FILE_BYTES);
  // The caps of the state file kinds: any state file, the user file, small records (settings,
  // versions, digests).
  static constexpr std::uintmax_t MAX_STATE_FILE_BYTES = 1024 * 1024;
  static constexpr std::uintmax_t MAX_USER_FILE_BYTES = 64 * 1024;
  static constexpr std::uintmax_t MAX_SMALL_STATE_FILE_BYTES = 4 * 1024;

  // Writes already encoded image bytes; with a non-empty `ext` the name's own extension is
  // replaced. No bytes write nothing.
  FileStatus SaveImageFile(const std::string& filename, const Bytes& content, const std::string& path = "",
                           bool isTemporary = false, const std::string& ext = "");
  TextureResult ReadTexture(const Bytes& data, TextureWrapMode wrapMode = TextureWrapMode::Clamp) const;
  TextureResult ReadTexture(const std::string& filepath, bool isTemporary = false,
                            TextureWrapMode wrapMode = TextureWrapMode::Clamp) const;
  TextureResult ReadTextureAtPath(const std::filesystem::path& absolutePath,
                                  TextureWrapMode wrapMode = TextureWrapMode::Clamp) const;
  // A local file decoded into a texture and handed over with its bytes; nothing for both when the
  // file is missing or does not decode.
  void ReadImage(const std::filesystem::path& path,
                 const std::function<void(platform::media::TextureHandle, Bytes)>& returnImageUpload) const;

  bool HasFile(const std::string& path, bool isTemporary = false) const;
  bool HasFile(const std::string& filename, const std::string& path, bool isTemporary = false) const;
  bool HasFile(const std::string& filename, const char* path, bool isTemporary = false) const {
    return HasFile(filename, std::string(path), isTemporary);
  }
  FileSizeResult FileContentLength(const std::string& path, bool isTemporary = false) const;
  FileStatus CheckDirectory(const std::string& pathFolder, bool isTemporary = false);
  FileStatus CheckPathfileHasFolder(const std::filesystem::path& filepath);
  static std::string GetFilename(const std::string& path);

  FileStatus MoveFile(const std::string& oldFilepath, const std::string& newFilepath, bool isTemporary = false);
  FileStatus CopyFile(const std::string& originFilepath, const std::string& newFilepath, bool isTemporary = false);
  FileStatus CopyExternalFile(const std::filesystem::path& originFilepath, const std::string& newFilepath,
                              bool isTemporary = false);
  FileStatus RemoveFile(const std::string& path, bool isTemporary = false);
  FileListResult ListFiles(const std::string& path = "", bool isTemporary = false) const;
  FileStatus RemoveOnlyFiles(const std::string& path = "", bool isTemporary = false);
  FileStatus RemoveOnlyFolders(const std::string& path = "", bool isTemporary = false);
  // An empty `path` empties the root (it stays); otherwise removes root / path with its content.
  FileStatus RemoveFolder(const std::string& path = "", bool isTemporary = false);

 private:
  const std::string& Root(bool isTemporary) const { return isTemporary ? _temporaryRoot : _persistentRoot; }
  FileStatus Resolve(std::string_view path, bool isTemporary, std::filesystem::path& out) const;
  FileStatus CopyInto(const std::filesystem::path& source, const std::string& newFilepath, bool isTemporary);

  std::string _persistentRoot;
  std::string _temporaryRoot;
  std::optional<Quillon::Utils::SecurityUtils> _security;
  platform::media::MediaBudget* _mediaBudget = nullptr;
};

}  // namespace varko
