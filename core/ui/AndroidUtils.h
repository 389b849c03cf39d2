#pragma once

#include <string>

namespace varko {

class Runtime;

// Calls on the host activity.
class AndroidUtils {
 public:
  // The application goes to the background without ending.
  static void MoveTaskBack(Runtime& runtime);
  // A short system toast.
  static void ShowToastMessage(Runtime& runtime, const std::string& message);
  // Opens another application; without a launcher for it, its store page.
  static void OpenApp(Runtime& runtime, const std::string& bundleId);
  // Opens an outward link through WebManager::OpenUrl, the one gate (https, tel, mailto and
  // market addresses only); false when refused.
  static bool OpenURL(Runtime& runtime, const std::string& address);
};

}  // namespace varko
