#include "core/text/LocalizationManager.h"

#include <unicode/locid.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

namespace varko {

namespace {

std::string ToLower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return out;
}

std::string_view TrimAscii(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t found = text.find(what, pos);
    if (found == std::string_view::npos) {
      out.append(text.substr(pos));
      return out;
    }
    out.append(text.substr(pos, found - pos));
    out.append(with);
    pos = found + what.size();
  }
}

}  // namespace

LocalizationManager::LocalizationManager() : _currencyFormat(CurrencyFormat::Brazil()) {}

LocalizationManager::~LocalizationManager() = default;

std::string_view LocalizationManager::LanguageName(AppLanguage language) {
  switch (language) {
    case AppLanguage::pt_br:
      return "pt_br";
    case AppLanguage::es_pe:
      return "es_pe";
    case AppLanguage::en_us:
      return "en_us";
  }
  return "en_us";
}

LocalizationManager::AppLanguage LocalizationManager::LanguageFromSystem(
    std::string_view systemLanguage) {
  const std::string name = ToLower(TrimAscii(systemLanguage));
  if (name == "portuguese") return AppLanguage::pt_br;
  if (name == "spanish") return AppLanguage::es_pe;
  const std::string language = icu::Locale::createCanonical(name.c_str()).getLanguage();
  if (language == "pt") return AppLanguage::pt_br;
  if (language == "es") return AppLanguage::es_pe;
  return AppLanguage::en_us;
}

LocalizationManager::AppLanguage LocalizationManager::GetCountryLanguage(DatabaseModel::CountryCode country) {
  return country == DatabaseModel::CountryCode::PE ? AppLanguage::es_pe : AppLanguage::pt_br;
}

bool LocalizationManager::ImportToDictionary(std::string_view csvText) {
  TranslationTable::ParseResult parsed = TranslationTable::Parse(csvText);
  if (!parsed.table) {
    _lastTableError = "line " + std::to_string(parsed.errorLine) + ": " + parsed.error;
    Log("translation table refused, " + _lastTableError);
    return false;
  }
  _table = std::move(parsed.table);
  _lastTableError.clear();
  return true;
}

bool LocalizationManager::LoadBuiltInTable(const std::filesystem::path& csvPath) {
  std::ifstream file(csvPath, std::ios::binary);
  if (!file) {
    _lastTableError = "cannot read " + csvPath.string();
    Log("translation table refused, " + _lastTableError);
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    _lastTableError = "cannot read " + csvPath.string();
    Log("translation table refused, " + _lastTableError);
    return false;
  }
  if (!ImportToDictionary(text.str())) return false;
  _builtIn = _table;
  return true;
}

bool LocalizationManager::ApplyDownloadedTable(std::string_view csvText) {
  if (!ImportToDictionary(csvText)) return false;
  onTableReplaced.Invoke();
  return true;
}

void LocalizationManager::Init(std::string_view systemLanguage) {
  Log("System Language: " + std::string(systemLanguage));
  ChangeLanguage(LanguageFromSystem(systemLanguage));
  _wasInitialized = true;
}

void LocalizationManager::ChangeLanguage(AppLanguage newLanguage) {
  _currentLanguage = newLanguage;
  Log("language changed to " + std::string(LanguageName(newLanguage)));
  std::vector<ObserverId> ids;
  ids.reserve(_observers.size());
  for (const auto& entry : _observers) ids.push_back(entry.first);
  for (const ObserverId id : ids) {
    const auto entry = std::find_if(_observers.begin(), _observers.end(),
                                    [id](const auto& e) { return e.first == id; });
    if (entry == _observers.end()) continue;
    LanguageObserver observer = entry->second;
    observer(newLanguage);
  }
}

const std::string* LocalizationManager::Find(std::string_view column, std::string_view key) const {
  for (const std::optional<TranslationTable>* table : {&_table, &_builtIn}) {
    if (!*table) continue;
    if (const std::string* text = (*table)->Find(column, key)) return text;
  }
  return nullptr;
}

std::string LocalizationManager::LookUp(std::string_view column, std::string_view key) const {
  const std::string* text = Find(column, key);
  return text ? *text : std::string(key);
}

std::string LocalizationManager::GetValue(std::string_view key) const {
  if (const std::string* text = Find(LanguageName(_currentLanguage), key)) return *text;
  if (const std::string* text = Find(LanguageName(_secondLanguage), key)) return *text;
  return std::string(key);
}

std::string LocalizationManager::GetValueByCountry(std::string_view key,
                                                   DatabaseModel::CountryCode country) const {
  return LookUp(LanguageName(GetCountryLanguage(country)), key);
}

std::string LocalizationManager::GetValueByCountry(std::string_view key) const {
  return GetValueByCountry(key, Country());
}

std::string LocalizationManager::FixCountryCurrency(std::string_view textToFix,
                                                    bool parenthesis) const {
  const std::string label =
      GetValueByCountry(parenthesis ? "currency-label" : "simple-currency-label");
  return ReplaceAll(textToFix, "R$", label);
}

std::string LocalizationManager::FixCountryCurrency(std::int64_t value, bool parenthesis) const {
  return FixCountryCurrency(_currencyFormat.Format(value), parenthesis);
}

LocalizationManager::ObserverId LocalizationManager::AddLanguageObserver(
    LanguageObserver observer) {
  const ObserverId id = _nextObserverId++;
  _observers.emplace_back(id, std::move(observer));
  return id;
}

void LocalizationManager::RemoveLanguageObserver(ObserverId id) {
  std::erase_if(_observers, [id](const auto& entry) { return entry.first == id; });
}

int LocalizationManager::CheckCurrentVersion(std::optional<std::string_view> versionFileContent) {
  if (!versionFileContent) return 0;
  std::string_view text = TrimAscii(*versionFileContent);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int version = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return 0;
  return version;
}

std::string LocalizationManager::FormatVersion(int version) {
  return std::to_string(version);
}

std::optional<LocalizationManager::TranslationAnnouncement>
LocalizationManager::BeginTranslationUpdate(
    int storedVersion, const std::optional<TranslationAnnouncement>& announced) {
  _pendingVersion.reset();
  if (!announced || announced->translate_url.empty()) return std::nullopt;
  if (storedVersion >= announced->translate_version) return std::nullopt;
  _pendingVersion = announced->translate_version;
  return announced;
}

std::optional<int> LocalizationManager::CompleteTranslationDownload(
    std::optional<std::string_view> downloadedText) {
  const std::optional<int> version = std::exchange(_pendingVersion, std::nullopt);
  if (!version || !downloadedText) return std::nullopt;
  if (!ApplyDownloadedTable(*downloadedText)) return std::nullopt;
  return version;
}

void LocalizationManager::Log(std::string_view line) const {
  if (_log) _log(line);
}

}  // namespace varko
