#include "core/text/TranslationStore.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/storage/FileManager.h"
#include "core/text/LocalizationManager.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"

namespace varko {

namespace fs = std::filesystem;

std::string TranslationStore::Folder() const {
  if (!_files || _files->PersistentRoot().empty()) return {};
  return _files->PersistentRoot() + "/";
}

std::optional<std::string> TranslationStore::Read(std::string_view name, std::string* refusal) const {
  auto fail = [refusal](std::string why) -> std::optional<std::string> {
    if (refusal) *refusal = std::move(why);
    return std::nullopt;
  };
  std::optional<fs::path> path = _files ? _files->ResolvePath(name) : std::nullopt;
  if (!path) return fail("no storage folder");
  std::error_code ec;
  if (!fs::is_regular_file(*path, ec)) return fail("no file");
  const std::uintmax_t size = fs::file_size(*path, ec);
  if (ec) return fail("cannot read the file's size");
  if (size > MAX_TABLE_BYTES) return fail("table of " + std::to_string(size) + " bytes is too large");
  std::ifstream in(*path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return fail("cannot read the file");
  return text;
}

namespace {
std::string DigestOf(std::string_view text) {
  return platform::crypto::Hex::Encode(platform::crypto::Digest::Sha256(text));
}
}  // namespace

std::optional<std::string> TranslationStore::ReadCachedTable(std::string* refusal) const {
  std::optional<std::string> text = Read(LocalizationManager::TRANSLATION_FILENAME, refusal);
  if (!text) return text;
  Quillon::TextFileResult digest = _files->LoadTextFile(std::string(DIGEST_FILENAME), "", true, false, "json",
                                                               FileManager::MAX_SMALL_STATE_FILE_BYTES);
  if (!digest.ok() || digest.text != DigestOf(*text)) {
    if (refusal) *refusal = digest.ok() ? "its digest does not match" : "no digest stored";
    DropCachedTable();
    return std::nullopt;
  }
  return text;
}

void TranslationStore::DropCachedTable() const {
  for (std::string name : {std::string(LocalizationManager::TRANSLATION_FILENAME),
                           std::string(LocalizationManager::LOCALIZATION_FILENAME) + ".json",
                           std::string(DIGEST_FILENAME) + ".json"}) {
    if (std::optional<fs::path> path = _files->ResolvePath(name)) {
      std::error_code ec;
      fs::remove(*path, ec);
    }
  }
}

std::optional<std::string> TranslationStore::ReadDownloadedTable(std::string* refusal) const {
  return Read(DOWNLOAD_FILENAME, refusal);
}

bool TranslationStore::PromoteDownloadedTable() {
  if (!_files) return false;
  std::optional<fs::path> from = _files->ResolvePath(DOWNLOAD_FILENAME);
  std::optional<fs::path> to = _files->ResolvePath(LocalizationManager::TRANSLATION_FILENAME);
  if (!from || !to) return false;
  std::optional<std::string> text = ReadDownloadedTable();
  if (!text) return false;
  if (!_files->SaveTextFile(std::string(DIGEST_FILENAME), DigestOf(*text), "", true, false, "json",
                            FileManager::MAX_SMALL_STATE_FILE_BYTES)
           .ok())
    return false;
  std::error_code ec;
  fs::rename(*from, *to, ec);
  return !ec;
}

void TranslationStore::DiscardDownloadedTable() {
  if (!_files) return;
  if (std::optional<fs::path> path = _files->ResolvePath(DOWNLOAD_FILENAME)) {
    std::error_code ec;
    fs::remove(*path, ec);
  }
}

std::optional<std::string> TranslationStore::StoredVersionText() const {
  if (!_files) return std::nullopt;
  std::string refusal;
  if (!ReadCachedTable(&refusal)) {
    // A version stands only for the table it came with; without that table it is dropped.
    if (refusal != "no storage folder") DropCachedTable();
    return std::nullopt;
  }
  Quillon::TextFileResult read =
      _files->LoadTextFile(std::string(LocalizationManager::LOCALIZATION_FILENAME), "", true, false, "json",
                           FileManager::MAX_SMALL_STATE_FILE_BYTES);
  if (!read.ok()) return std::nullopt;
  return read.text;
}

bool TranslationStore::SaveVersion(int version) {
  if (!_files) return false;
  return _files
      ->SaveTextFile(std::string(LocalizationManager::LOCALIZATION_FILENAME),
                     LocalizationManager::FormatVersion(version), "", true, false, "json",
                     FileManager::MAX_SMALL_STATE_FILE_BYTES)
      .ok();
}

}  // namespace varko
