#include "core/app/DebugManager.h"

#include "core/app/AppManager.h"
#include "platform/runtime/Log.h"

namespace varko {

VARKO_DEFINE_MANAGER_GETTER(DebugManager)

void DebugManager::Load(const SceneValues& values) {
  debugPanelTemplate = ReadString(values, "debugPanelTemplate");
}

void DebugManager::Init() {
  if (!debugPanelTemplate.empty()) {
    if (Object* panel = runtime().InstantiateTemplate(debugPanelTemplate, gameObject())) debugPanel = panel->handle();
  } else {
    debugModeOn = false;
  }
  debugText.clear();
}

void DebugManager::LogInterface(const std::string& value) {
  if (debugModeOn) debugText += value + "\n";
}

void DebugManager::LogWarningInterface(const std::string& value) {
  if (debugModeOn) debugText += "<color=#ffff00ff>" + value + "</color>\n";
}

void DebugManager::LogErrorInterface(const std::string& value) {
  varko::Log::Error(value);
  if (debugModeOn) debugText += "<color=#ff0000ff>" + value + "</color>\n";
}

}  // namespace varko
