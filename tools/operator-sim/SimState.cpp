/*
 * Holds the simulator's changeable state: saved registrations, the translation, the announced
 * application version and the fixed SMS code. Each method locks the same mutex for its whole body,
 * and the getters return copies, so a caller can use a result after the lock is released.
 */
#include "tools/operator-sim/SimState.h"

namespace operator_sim {

int SimState::SaveRegistration(nlohmann::ordered_json registration) {
  std::lock_guard lock(_mutex);
  // A missing or non-integer id counts as 0 and so asks for a new one.
  int id = registration.contains("id") && registration["id"].is_number_integer()
               ? registration["id"].get<int>()
               : 0;
  if (id <= 0) {
    id = _nextRegistrationId++;
    registration["id"] = id;
  } else if (id >= _nextRegistrationId) {
    // Keeps the counter above every stored id, so that a generated id cannot overwrite an entry.
    // After saving id 5 with the counter at 1, the next new id is 6. Saving a lower id again
    // replaces its entry and leaves the counter alone.
    _nextRegistrationId = id + 1;
  }
  _registrations[id] = std::move(registration);
  return id;
}

std::optional<nlohmann::ordered_json> SimState::Registration(int id) const {
  std::lock_guard lock(_mutex);
  auto it = _registrations.find(id);
  if (it == _registrations.end()) return std::nullopt;
  return it->second;
}

std::vector<nlohmann::ordered_json> SimState::Registrations() const {
  std::lock_guard lock(_mutex);
  std::vector<nlohmann::ordered_json> all;
  for (const auto& [id, registration] : _registrations) all.push_back(registration);
  return all;
}

void SimState::SetTranslation(int version, std::string mediaPath) {
  std::lock_guard lock(_mutex);
  _translationVersion = version;
  _translationPath = std::move(mediaPath);
}

int SimState::TranslationVersion() const {
  std::lock_guard lock(_mutex);
  return _translationVersion;
}

std::string SimState::TranslationPath() const {
  std::lock_guard lock(_mutex);
  return _translationPath;
}

// Returns the application version to the configured defaults, not to built-in ones, and leaves the
// fixed SMS code as it is.
void SimState::Reset() {
  std::lock_guard lock(_mutex);
  _registrations.clear();
  _nextRegistrationId = 1;
  _translationVersion = DEFAULT_TRANSLATION_VERSION;
  _translationPath = DEFAULT_TRANSLATION_PATH;
  _appVersion = _appVersionDefaults;
  _sections.clear();
}

void SimState::SetFixedSmsCode(std::string code) {
  std::lock_guard lock(_mutex);
  _fixedSmsCode = std::move(code);
}

std::string SimState::FixedSmsCode() const {
  std::lock_guard lock(_mutex);
  return _fixedSmsCode;
}

void SimState::SetAppVersionDefaults(AppVersion defaults) {
  std::lock_guard lock(_mutex);
  // The copy must come before the move, which may leave the parameter empty. The defaults also
  // take effect at once, replacing the current version.
  _appVersionDefaults = defaults;
  _appVersion = std::move(defaults);
}

void SimState::SetAppVersion(AppVersion appVersion) {
  std::lock_guard lock(_mutex);
  _appVersion = std::move(appVersion);
}

SimState::AppVersion SimState::CurrentAppVersion() const {
  std::lock_guard lock(_mutex);
  return _appVersion;
}

}  // namespace operator_sim
