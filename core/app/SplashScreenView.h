#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/ui/ViewBase.h"
#include "platform/media/VideoPlayer.h"

namespace varko {

class AppManager;
class FileManager;

// The first scene's start screen: plays the opening video for a set time, then runs the
// start-up checks with the server and opens the home screen, or the update screen when the
// server has a newer version. The checks run once per process.
class SplashScreenView : public ViewBase {
 public:
  static constexpr double RETRY_SECONDS = 1.0;

  void Load(const SceneValues& values) override;

  void OnInit() override;
  void OnClosed() override;
  void DestroyVideo();

  // A version text read as an "en-US" decimal number; nothing when it is not one.
  static std::optional<double> ReadVersion(std::string_view text);
  // Whether the installed version is lower than the server's; an unreadable one forces nothing.
  static bool NeedsUpdate(std::string_view installed, std::string_view server);

  std::optional<platform::media::VideoPlayer> openingVideo;

 protected:
  void Update() override;

 private:
  Task SplashScreen();
  Task CheckVersionApp();
  void ContinueStartUp();
  void OpenHome();

  AppManager* _appManager = nullptr;
  FileManager* _fileManager = nullptr;
  double _splashScreenSeconds = 3;
  std::string _homeInterface = "Home";
  double _videoSeconds = 3;
  Handle<Object> _openingVideoObject;
};

}  // namespace varko
