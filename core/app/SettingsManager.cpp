/*
 * Keeps the preference as a small JSON text written and read through the file manager, while the
 * live value sits in the runtime's AppContext. Without an application object or file manager,
 * loading changes nothing and saving answers false.
 */
#include "core/app/SettingsManager.h"

#include <nlohmann/json.hpp>

#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/storage/FileManager.h"
#include "platform/runtime/BoundedJson.h"

namespace varko {

namespace {
FileManager* Files(Runtime& runtime) {
  AppManager* app = AppManager::GetInstance(runtime);
  return app ? app->GetFileManager() : nullptr;
}
}  // namespace

SettingsManager::SettingsStruct& SettingsManager::settings(Runtime& runtime) { return AppContext::Of(runtime).settings; }

void SettingsManager::LoadSettings(Runtime& runtime) {
  FileManager* files = Files(runtime);
  // HasFile takes the whole name, "settings.varko", while the load and save calls take name and
  // extension separately.
  if (!files || !files->HasFile(std::string(_SETTINGS_FILENAME) + "." + _SETTINGS_FILENAME_EXTENSION)) return;
  auto text = files->LoadTextFile(_SETTINGS_FILENAME, "", true, false, _SETTINGS_FILENAME_EXTENSION,
                                  FileManager::MAX_SMALL_STATE_FILE_BYTES);
  auto json = ParseBoundedJson(text.text);
  // Only a boolean is accepted: {"chatInstructionViewed": 1} or a text that is no JSON object
  // leaves the present value alone.
  if (json.is_object() && json.contains("chatInstructionViewed") && json["chatInstructionViewed"].is_boolean())
    settings(runtime).chatInstructionViewed = json["chatInstructionViewed"].get<bool>();
}

bool SettingsManager::SaveSettings(Runtime& runtime) {
  FileManager* files = Files(runtime);
  if (!files) return false;
  // Key, name, extension, flags and size limit must match those in LoadSettings, or a saved value
  // is not found again.
  nlohmann::json json = {{"chatInstructionViewed", settings(runtime).chatInstructionViewed}};
  return files
      ->SaveTextFile(_SETTINGS_FILENAME, json.dump(), "", true, false, _SETTINGS_FILENAME_EXTENSION,
                     FileManager::MAX_SMALL_STATE_FILE_BYTES)
      .ok();
}

}  // namespace varko
