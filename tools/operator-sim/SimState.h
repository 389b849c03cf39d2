#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace operator_sim {

// What the REST API's requests change (saved registrations, keyed by id) and what a test sets
// (the announced translation table). Reset restores the start state.
class SimState {
 public:
  // Stores the registration; an id of 0 or below is given the next free id. Returns the id.
  int SaveRegistration(nlohmann::ordered_json registration);
  std::optional<nlohmann::ordered_json> Registration(int id) const;
  // Every stored registration, by id.
  std::vector<nlohmann::ordered_json> Registrations() const;

  // The translation table that "User/app_translation" announces: its version and its path on the
  // media host.
  static constexpr int DEFAULT_TRANSLATION_VERSION = 2;
  static constexpr const char* DEFAULT_TRANSLATION_PATH = "/translation/app_translation.csv";
  void SetTranslation(int version, std::string mediaPath = DEFAULT_TRANSLATION_PATH);
  int TranslationVersion() const;
  std::string TranslationPath() const;

  // What "App/getLatestVersionAndroid" answers: the newest version, the server environment and
  // the country. The program's options set the start values, which Reset restores.
  struct AppVersion {
    std::string latestVersion = "1.0";
    std::string environment = "prod";
    std::string country = "BR";
  };
  void SetAppVersionDefaults(AppVersion defaults);
  void SetAppVersion(AppVersion appVersion);
  AppVersion CurrentAppVersion() const;

  // The code every SMS carries (a start setting, kept by Reset); empty: a random one each time.
  void SetFixedSmsCode(std::string code);
  std::string FixedSmsCode() const;

  // Runs `change` on the named state of an endpoint family (null at first) under the lock.
  template <class F>
  auto WithSection(const std::string& name, F&& change) {
    std::lock_guard lock(_mutex);
    return change(_sections[name]);
  }
  void Reset();

 private:
  mutable std::mutex _mutex;
  std::map<int, nlohmann::ordered_json> _registrations;
  int _nextRegistrationId = 1;
  int _translationVersion = DEFAULT_TRANSLATION_VERSION;
  std::string _translationPath = DEFAULT_TRANSLATION_PATH;
  std::string _fixedSmsCode;
  AppVersion _appVersionDefaults;
  AppVersion _appVersion;
  std::map<std::string, nlohmann::ordered_json> _sections;
};

}  // namespace operator_sim
