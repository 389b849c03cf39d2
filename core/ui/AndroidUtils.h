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
  // Hands an address to the system when it is an https, tel, mailto or market address; any other
  // address is refused (false).
  static bool OpenURL(Runtime& runtime, const std::string& address);
  static bool IsOutwardAddress(const std::string& address);
};

}  // namespace varko
