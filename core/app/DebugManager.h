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
  // "(x, y, z)" of a 3D vector and "(x, y, z, w)" of a rotation, each number in its shortest
  // exact text.
  static std::string LogVector(float x, float y, float z);
  static std::string LogVector(float x, float y, float z, float w);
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

// A component with no behaviour of its own: the audio session needs no set-up on this platform.
class SetupAudioSession : public Component {};

// Two button colours kept for the screens; nothing reads them yet.
struct ColorsProject {
  static constexpr const char* buttonOn = "type1";
  static constexpr const char* buttonOff = "type3";
};

}  // namespace varko
