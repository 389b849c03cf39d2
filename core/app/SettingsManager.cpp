#include "core/app/SettingsManager.h"

#include <nlohmann/json.hpp>

#include "core/app/AppManager.h"
#include "core/storage/FileManager.h"

namespace varko {

SettingsManager::SettingsStruct SettingsManager::settings;

namespace {
FileManager* Files(FileManager* given) {
  if (given) return given;
  AppManager* app = AppManager::GetInstance();
  return app ? app->GetFileManager() : nullptr;
}
}  // namespace

void SettingsManager::LoadSettings(FileManager* given) {
  FileManager* files = Files(given);
  if (!files || !files->HasFile(std::string(_SETTINGS_FILENAME) + "." + _SETTINGS_FILENAME_EXTENSION)) return;
  auto text = files->LoadTextFile(_SETTINGS_FILENAME, "", true, false, _SETTINGS_FILENAME_EXTENSION,
                                  FileManager::MAX_SMALL_STATE_FILE_BYTES);
  auto json = nlohmann::json::parse(text.text, nullptr, false);
  if (json.is_object() && json.contains("chatInstructionViewed") && json["chatInstructionViewed"].is_boolean())
    settings.chatInstructionViewed = json["chatInstructionViewed"].get<bool>();
}

bool SettingsManager::SaveSettings(FileManager* given) {
  FileManager* files = Files(given);
  if (!files) return false;
  nlohmann::json json = {{"chatInstructionViewed", settings.chatInstructionViewed}};
  return files->SaveTextFile(_SETTINGS_FILENAME, json.dump(), "", true, false, _SETTINGS_FILENAME_EXTENSION).ok();
}

}  // namespace varko
