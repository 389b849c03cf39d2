#pragma once

#include <string>

namespace varko {

class FileManager;

// The one local user preference, kept in "settings.varko" in the persistent data folder.
class SettingsManager {
 public:
  static constexpr const char* _SETTINGS_FILENAME = "settings";
  static constexpr const char* _SETTINGS_FILENAME_EXTENSION = "varko";

  struct SettingsStruct {
    bool chatInstructionViewed = false;
  };

  static SettingsStruct settings;

  // Reads the file when it exists; otherwise the values stay as they are.
  static void LoadSettings(FileManager* files = nullptr);
  static bool SaveSettings(FileManager* files = nullptr);
};

// Preference keys.
struct PrefsKeys {
  static constexpr const char* DONT_SHOW_TUTORIAL = "DontShowTutorial";
};

}  // namespace varko
