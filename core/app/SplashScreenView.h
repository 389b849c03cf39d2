#pragma once

#include "core/app/Contracts.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/app/SplashScreenController.h"
#include "core/ui/ViewBase.h"
#include "platform/media/VideoPlayer.h"

namespace varko {

// The first scene's start screen: plays the opening video for a set time while its controller
// runs the start-up checks, then shows what the controller asks for: the home screen, the update
// screen or the connection-error window. The checks run once per process.
class SplashScreenView : public View<SplashScreenController> {
 public:
  void Load(const SceneValues& values) override;

  void OnInit() override;
  void OnClosed() override;

  // What the controller asks the screen to show.
  void HideLoading();
  void ShowUpdate();
  void ShowConnectionError();
  void OpenHome();
  void DestroyVideo();

  std::optional<platform::media::VideoPlayer> openingVideo;

 protected:
  void Update() override;

 private:
  double _splashScreenSeconds = 3;
  std::string _homeInterface = HomeContract::SCREEN;
  double _videoSeconds = 3;
  Handle<Object> _openingVideoObject;
};

}  // namespace varko
