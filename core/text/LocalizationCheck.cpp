#include <nlohmann/json.hpp>

#include <charconv>

#include "core/net/Database.h"
#include "core/net/DownloadAndSaveTasks.h"
#include "core/net/DownloadManager.h"
#include "core/storage/StateText.h"
#include "core/text/LocalizationManager.h"
#include "core/text/TranslationStore.h"
#include "platform/config/Config.h"
#include "platform/device/Device.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/BoundedJson.h"

namespace varko {

namespace {

// A failure marker or an empty text; the REST client gives these instead of a server answer.
bool IsFailedReply(std::string_view reply) {
  return reply.empty() || reply == TIME_OUT_MARKER || reply.starts_with(REQUEST_ERROR_PREFIX);
}

std::optional<int> ReadVersion(const nlohmann::json& value) {
  if (value.is_number_integer()) return value.get<int>();
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  int version = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return version;
}

}  // namespace

void LocalizationManager::Connect(Services services) {
  _services = std::move(services);
  if (!_log) _log = [](std::string_view line) { varko::Log::Info(line); };
}

std::filesystem::path LocalizationManager::BuiltInTablePath(const Config& configuration) {
  std::filesystem::path path = configuration.GetString("assets.translationTable", "assets/VarkoAppTranslate.csv");
  if (path.is_relative()) path = std::filesystem::path(VARKO_SOURCE_DIR) / path;
  return path;
}

void LocalizationManager::Init() {
  if (!_services.builtInTable.empty()) LoadBuiltInTable(_services.builtInTable);
  Init(_services.device ? _services.device->systemLanguage() : std::string("en"));
}

void LocalizationManager::PreviewBuiltIn(const std::filesystem::path& csvPath, std::string_view systemLanguage) {
  if (_wasInitialized || !LoadBuiltInTable(csvPath)) return;
  ChangeLanguage(LanguageFromSystem(systemLanguage));
}

std::optional<LocalizationManager::TranslationAnnouncement> LocalizationManager::ReadAnnouncement(
    std::string_view reply) {
  if (IsFailedReply(reply)) return std::nullopt;
  const nlohmann::json json = ParseBoundedJson(reply);
  if (!json.is_object() || !json.contains("translate_version") || !json.contains("translate_url")) {
    return std::nullopt;
  }
  const std::optional<int> version = ReadVersion(json["translate_version"]);
  if (!version || !json["translate_url"].is_string()) return std::nullopt;
  return TranslationAnnouncement{*version, json["translate_url"].get<std::string>()};
}

int LocalizationManager::StoredVersion() const {
  const std::optional<std::string> text = TranslationStore(_services.files).StoredVersionText();
  const int version = CheckCurrentVersion(text);
  if (text && version == 0 && *text != "0") {
    Log("Exception CheckCurrentVersion var versionOnFile: " + Quillon::StateText::ForLog(*text) +
        " - message: not a whole number");
  }
  return version;
}

bool LocalizationManager::ReadCSVFile() {
  std::string refusal;
  const std::optional<std::string> text = TranslationStore(_services.files).ReadCachedTable(&refusal);
  if (!text) {
    if (refusal != "no file" && refusal != "no storage folder") Log("cached translation table refused, " + refusal);
    return false;
  }
  return ImportToDictionary(*text);
}

void LocalizationManager::CheckLocalization(std::function<void()> onEnd) {
  Database* database = _services.database;
  if (!database) {
    ReadCSVFile();
    if (onEnd) onEnd();
    return;
  }
  Database::Post(*this, std::string(TRANSLATION_ENDPOINT), {{"data", "1"}},
                 [this, onEnd = std::move(onEnd)](const Reply& reply) { OnTranslationReply(reply, onEnd); });
}

void LocalizationManager::OnTranslationReply(const Reply& reply, const std::function<void()>& onEnd) {
  const std::optional<TranslationAnnouncement> download =
      BeginTranslationUpdate(StoredVersion(), ReadAnnouncement(reply.text));
  TranslationStore store(_services.files);
  DownloadManager* downloads = _services.downloads;
  if (!download || !downloads || store.Folder().empty()) {
    BeginTranslationUpdate(0, std::nullopt);
    ReadCSVFile();
    if (onEnd) onEnd();
    return;
  }
  store.DiscardDownloadedTable();
  DownloadAndSave file(download->translate_url, store.Folder(), 0, std::string(TranslationStore::DOWNLOAD_FILENAME));
  file.maxBytes = static_cast<int64_t>(TranslationStore::MAX_TABLE_BYTES);
  Handle<Component> self = handle();
  downloads->Add(
      downloads->Tasks().DownloadFile(file), "LocalizationDownload",
      [self](DownloadOutcome outcome) {
        if (auto* manager = static_cast<LocalizationManager*>(self.Get())) {
          manager->OnTranslationDownloaded(outcome != DownloadOutcome::Done);
        }
      },
      handle());
  if (onEnd) onEnd();
}

void LocalizationManager::OnTranslationDownloaded(bool failed) {
  TranslationStore store(_services.files);
  std::optional<std::string> text;
  if (!failed) {
    std::string refusal;
    text = store.ReadDownloadedTable(&refusal);
    if (!text) Log("downloaded translation table refused, " + refusal);
  } else {
    Log("translation table download failed");
  }
  const std::optional<int> version = CompleteTranslationDownload(text);
  if (version && store.PromoteDownloadedTable()) {
    if (!store.SaveVersion(*version)) Log("translation version not stored");
    return;
  }
  store.DiscardDownloadedTable();
  ReadCSVFile();
}

}  // namespace varko
