/*
 * Sends log texts to the platform log and collects a marked-up text for the on-screen panel. The
 * static calls go straight to the log and ignore debugModeOn. The interface calls append to
 * debugText only while that flag is on, and the error one writes to the log either way.
 */
#include "core/app/DebugManager.h"

#include <charconv>

#include "core/app/AppManager.h"
#include "platform/runtime/Log.h"

namespace varko {

void DebugManager::Log(const std::string& text) { varko::Log::Info(text); }
void DebugManager::LogError(const std::string& text) { varko::Log::Error(text); }
// The log is safe to write from any thread.
void DebugManager::LogErrorThread(const std::string& text) { varko::Log::Error(text); }

namespace {
std::string Number(float v) {
  char text[32];
  // to_chars writes no terminating zero, so the string is built from the two ends. The shortest
  // text of a float fits easily in 32 characters; LogVector(1, 0.5, -2) gives "(1, 0.5, -2)".
  auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}
}  // namespace

std::string DebugManager::LogVector(float x, float y, float z) {
  return "(" + Number(x) + ", " + Number(y) + ", " + Number(z) + ")";
}

std::string DebugManager::LogVector(float x, float y, float z, float w) {
  return "(" + Number(x) + ", " + Number(y) + ", " + Number(z) + ", " + Number(w) + ")";
}

void DebugManager::Load(const SceneValues& values) {
  debugPanelTemplate = ReadString(values, "debugPanelTemplate");
}

void DebugManager::Init() {
  if (!debugPanelTemplate.empty()) {
    if (Object* panel = runtime().InstantiateTemplate(debugPanelTemplate, gameObject())) debugPanel = panel->handle();
  } else {
    // Without a template there is no panel to write to, so this overrides an earlier Active(true).
    // With a template the flag keeps its value.
    debugModeOn = false;
  }
  // Lines collected before Init are dropped here.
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
