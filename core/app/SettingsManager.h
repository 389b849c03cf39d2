#pragma once

#include <string>

namespace varko {

class Runtime;

// The one local user preference, kept in "settings.varko" in the persistent data folder. The
// values live in the runtime's application context.
class SettingsManager {
 public:
  static constexpr const char* _SETTINGS_FILENAME = "settings";
  static constexpr const char* _SETTINGS_FILENAME_EXTENSION = "varko";

  struct SettingsStruct {
    bool chatInstructionViewed = false;
  };

  static SettingsStruct& settings(Runtime& runtime);

  // Reads the file when it exists; otherwise the values stay as they are.
  static void LoadSettings(Runtime& runtime);
  static bool SaveSettings(Runtime& runtime);
};

// Preference keys.
struct PrefsKeys {
  static constexpr const char* DONT_SHOW_TUTORIAL = "DontShowTutorial";
};

}  // namespace varko
