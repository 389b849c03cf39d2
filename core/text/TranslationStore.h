#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varko {

class FileManager;

// The translation files of the persistent data folder: the cached table, the table being
// downloaded (under its own name until it has parsed) and the version file.
class TranslationStore {
 public:
  // The name a table is downloaded under before it replaces the cached one.
  static constexpr std::string_view DOWNLOAD_FILENAME = "VarkoAppTranslate.csv.download";
  // A larger table is refused without being read.
  static constexpr std::uintmax_t MAX_TABLE_BYTES = 4 * 1024 * 1024;

  explicit TranslationStore(FileManager* files) : _files(files) {}

  // The folder downloads are written into, ending with "/"; empty when the store has no root.
  std::string Folder() const;

  // The digest file's name (without extension), stored beside the version file.
  static constexpr std::string_view DIGEST_FILENAME = "bG9jYWxpemF0aW9u-sha256";

  // The cached or the downloaded table's text; nothing when the file is absent, unreadable or
  // larger than MAX_TABLE_BYTES (`refusal` then says why). A cached table whose SHA-256 does not
  // match the stored digest (or has none stored) is removed with its version and digest, so the
  // next check downloads it again.
  std::optional<std::string> ReadCachedTable(std::string* refusal = nullptr) const;
  std::optional<std::string> ReadDownloadedTable(std::string* refusal = nullptr) const;
  // Replaces the cached table with the downloaded one and stores its digest.
  bool PromoteDownloadedTable();
  void DiscardDownloadedTable();

  // The version file's decoded content; nothing when there is no readable file, or when the cached
  // table it stands for is missing or fails its digest (all three are then removed).
  std::optional<std::string> StoredVersionText() const;
  bool SaveVersion(int version);

 private:
  std::optional<std::string> Read(std::string_view name, std::string* refusal) const;
  void DropCachedTable() const;

  FileManager* _files;
};

}  // namespace varko
