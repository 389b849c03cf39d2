#pragma once

#include <optional>
#include <string_view>

#include "core/ui/ControllerBase.h"
#include "platform/runtime/Task.h"

namespace varko {

class SplashScreenView;

// The start-up checks behind the splash screen: the version check with the server (asked again
// every second until it answers), then the update screen or the saved user, the device
// registration and the translations, and the home screen. It tells its view what to show.
class SplashScreenController : public Controller<SplashScreenView> {
 public:
  static constexpr double RETRY_SECONDS = 1.0;

  // A version text read as an "en-US" decimal number; nothing when it is not one.
  static std::optional<double> ReadVersion(std::string_view text);
  // Whether the installed version is lower than the server's; an unreadable one forces nothing.
  static bool NeedsUpdate(std::string_view installed, std::string_view server);

  // Waits `waitSeconds` (the opening video), then runs the checks. Ends with the screen.
  void StartUp(double waitSeconds);

 private:
  Task Run(double waitSeconds);
  Task CheckVersionApp();
  void ContinueStartUp();
  void RegisterDeviceThen(std::function<void()> next);
};

}  // namespace varko
