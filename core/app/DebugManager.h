#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

// The on-screen debug panel and the application's own log calls, which go to the one log.
class DebugManager : public Component {
 public:
  static void Log(const std::string& text);
  static void LogError(const std::string& text);
  static void LogErrorThread(const std::string& text);
  void LogInterface(const std::string& value);
  void LogWarningInterface(const std::string& value);
  void LogErrorInterface(const std::string& value);
  void Init();
  void Active(bool active) { debugModeOn = active; }
  void Clean() { debugText.clear(); }

  std::string debugPanelTemplate;
  Handle<Object> debugPanel;
  std::string debugText;
  bool debugModeOn = false;

  void Load(const SceneValues& values) override;
};

}  // namespace varko
