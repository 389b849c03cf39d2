#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

#include "core/model/ServerEnums.h"
#include "core/text/CurrencyFormat.h"
#include "core/text/TranslationTable.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varko {

class Config;
class Database;
struct Reply;
class DeviceServices;
class DownloadManager;
class FileManager;

// Turns translation keys into texts. The table in use is the built-in one until a newer table,
// announced by the server and downloaded, has been parsed; a table that cannot be parsed never
// replaces the one in use. The language follows the device's system language; country-specific
// texts follow the app's country, which the account manager holds (Brazil until it is set).
class LocalizationManager : public Component {
 public:
  enum class AppLanguage { pt_br = 1, es_pe = 2, en_us = 3 };

  using LanguageObserver = std::function<void(AppLanguage)>;
  using ObserverId = std::uint64_t;
  using LogSink = std::function<void(std::string_view)>;

  // What the server's translation check announces.
  struct TranslationAnnouncement {
    int translate_version = 0;
    std::string translate_url;
  };

  // The downloaded table's name in the persistent data folder.
  static constexpr std::string_view TRANSLATION_FILENAME = "VarkoAppTranslate.csv";
  // The translation version file's name without extension: Base64 of "localization".
  static constexpr std::string_view LOCALIZATION_FILENAME = "bG9jYWxpemF0aW9u";

  // What initialisation and the server check of the table use; given at start-up.
  struct Services {
    FileManager* files = nullptr;
    Database* database = nullptr;
    DownloadManager* downloads = nullptr;
    const DeviceServices* device = nullptr;
    std::filesystem::path builtInTable;
  };

  // The server endpoint that announces the current table.
  static constexpr std::string_view TRANSLATION_ENDPOINT = "User/app_translation";

  LocalizationManager();
  ~LocalizationManager() override;
  LocalizationManager(const LocalizationManager&) = delete;
  LocalizationManager& operator=(const LocalizationManager&) = delete;

  // The column name of a language, as it travels in the form field "language".
  static std::string_view LanguageName(AppLanguage language);
  // Portuguese gives pt_br, Spanish es_pe, anything else en_us; takes a language tag ("pt-BR",
  // "es_PE.UTF-8") or a language's English name ("Portuguese").
  static AppLanguage LanguageFromSystem(std::string_view systemLanguage);
  static AppLanguage GetCountryLanguage(DatabaseModel::CountryCode country);

  // Replaces the table in use with `csvText` when it parses; otherwise keeps the table in use and
  // records the reason in LastTableError.
  bool ImportToDictionary(std::string_view csvText);
  // Reads the built-in table from a file; false (table in use kept) when it cannot be read or
  // parsed.
  bool LoadBuiltInTable(const std::filesystem::path& csvPath);
  // A newly downloaded table: true when it parsed and is now in use, so its version may be stored.
  bool ApplyDownloadedTable(std::string_view csvText);
  bool HasTable() const { return _table.has_value(); }
  const std::string& LastTableError() const { return _lastTableError; }

  void Connect(Services services);
  // The built-in table's file: the configuration's "assets.translationTable", a relative path
  // taken from the source directory.
  static std::filesystem::path BuiltInTablePath(const Config& configuration);
  // Reads the built-in table and applies the device's system language. Run when the first
  // version check has answered.
  void Init();
  // Chooses the language from the system language and applies it.
  void Init(std::string_view systemLanguage);
  // Before Init: the built-in table in the system's language, for what shows while the first
  // version check runs (the splash). Init applies both again; after Init it does nothing.
  void PreviewBuiltIn(const std::filesystem::path& csvPath, std::string_view systemLanguage);
  // Asks the server for the current table's version. `onEnd` runs once the table of this run is
  // settled: the cached table when it is current or the server failed, else the newer table is
  // queued for download and `onEnd` runs without waiting for it. The downloaded table replaces
  // the cached one, and its version is stored, only once it has parsed; a failed download keeps
  // the last good table and is tried again at the next check.
  void CheckLocalization(std::function<void()> onEnd = {});
  // Loads the cached downloaded table when there is one that parses.
  bool ReadCSVFile();
  // The announcement in the server's reply; nothing for a failure or an unreadable reply.
  static std::optional<TranslationAnnouncement> ReadAnnouncement(std::string_view reply);
  bool WasInitialized() const { return _wasInitialized; }
  void ChangeLanguage(AppLanguage newLanguage);
  AppLanguage CurrentLanguage() const { return _currentLanguage; }

  // The key's text in the language in use, else in English, from the table in use and then from
  // the built-in one; else the key itself.
  std::string GetValue(std::string_view key) const;
  // The key's text in the country's column (es_pe for Peru, pt_br otherwise), else the key itself.
  std::string GetValueByCountry(std::string_view key, DatabaseModel::CountryCode country) const;
  std::string GetValueByCountry(std::string_view key) const;

  // The country of GetValueByCountry(key) and FixCountryCurrency: the app's one country, held by
  // the account manager, which the start-up connects here; without a source it is Brazil.
  using CountrySource = std::function<DatabaseModel::CountryCode()>;
  void SetCountrySource(CountrySource source) { _countrySource = std::move(source); }
  DatabaseModel::CountryCode Country() const {
    return _countrySource ? _countrySource() : DatabaseModel::CountryCode::BR;
  }

  // `textToFix` with every "R$" replaced by the country's "currency-label" (when `parenthesis`)
  // or "simple-currency-label".
  std::string FixCountryCurrency(std::string_view textToFix, bool parenthesis = false) const;
  // `value` as pt-BR currency without decimals, then the same replacement.
  std::string FixCountryCurrency(std::int64_t value, bool parenthesis = false) const;

  // Observers run after every language change, in the order they were added. An observer may add
  // or remove observers while it runs; one removed meanwhile is not called.
  ObserverId AddLanguageObserver(LanguageObserver observer);
  // Raised when a downloaded table has replaced the one in use. Labels already shown keep their
  // texts; a part that shows its labels again on this (the bottom bar) subscribes.
  Event<> onTableReplaced;
  void RemoveLanguageObserver(ObserverId id);

  void SetLogSink(LogSink sink) { _log = std::move(sink); }

  // The stored table version read from the version file's decoded content: 0 when there is no
  // file or its content is not a whole decimal number.
  static int CheckCurrentVersion(std::optional<std::string_view> versionFileContent);
  // The version file's content for `version`.
  static std::string FormatVersion(int version);

  // Starts the translation check with the stored version and what the server announced (empty
  // when the reply was a failure or unreadable). Gives the download to start, or nothing when the
  // cached table (if any) is to be loaded.
  std::optional<TranslationAnnouncement> BeginTranslationUpdate(
      int storedVersion, const std::optional<TranslationAnnouncement>& announced);
  // Ends the download started by BeginTranslationUpdate (`downloadedText` empty when it failed).
  // Gives the version to store, only when the downloaded table parsed and is now in use.
  std::optional<int> CompleteTranslationDownload(std::optional<std::string_view> downloadedText);

 private:
  void Log(std::string_view line) const;
  void OnTranslationReply(const Reply& reply, const std::function<void()>& onEnd);
  void OnTranslationDownloaded(bool failed);
  int StoredVersion() const;
  std::string LookUp(std::string_view column, std::string_view key) const;
  const std::string* Find(std::string_view column, std::string_view key) const;

  CurrencyFormat _currencyFormat;
  std::optional<TranslationTable> _table;
  // The built-in table, which answers the keys a downloaded table lacks.
  std::optional<TranslationTable> _builtIn;
  std::string _lastTableError;
  AppLanguage _currentLanguage = AppLanguage::pt_br;
  static constexpr AppLanguage _secondLanguage = AppLanguage::en_us;
  CountrySource _countrySource;
  bool _wasInitialized = false;
  std::optional<int> _pendingVersion;
  std::vector<std::pair<ObserverId, LanguageObserver>> _observers;
  ObserverId _nextObserverId = 1;
  LogSink _log;
  Services _services;
};

}  // namespace varko
