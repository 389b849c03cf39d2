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
  // market addresses only); false when refused or when no program on the device takes it, and
  // then the user is told in a toast (LINK_NOT_OPENED_KEY).
  static bool OpenURL(Runtime& runtime, const std::string& address);
  static constexpr const char* LINK_NOT_OPENED_KEY = "link-not-opened";
};

}  // namespace varko
