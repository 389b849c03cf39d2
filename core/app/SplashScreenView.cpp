/*
 * Plays the opening video while the controller's checks run, and turns the controller's requests
 * into calls on the interface manager. Load settles the durations and the home screen's name
 * before OnInit uses them. When the application was initialised earlier, OnInit opens home
 * directly and the controller is not started.
 */
#include "core/app/SplashScreenView.h"

#include "core/app/UpdateAppController.h"

#include <algorithm>

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

namespace varko {

void SplashScreenView::Load(const SceneValues& values) {
  // Negative durations become 0, so a scene value of -2 means no wait.
  _splashScreenSeconds = std::max(0.0, ReadDouble(values, "splashScreenSeconds", _splashScreenSeconds));
  _homeInterface = ReadString(values, "homeInterface", _homeInterface);
  _videoSeconds = std::max(0.0, ReadDouble(values, "videoSeconds", _videoSeconds));
  // The configuration may shorten the wait for every scene (measurements, automated runs).
  const nlohmann::json* configured = AppContext::Of(runtime()).config.Find("splashScreenSeconds");
  // Read after the scene's value, so it wins: 3 in the scene and 0.5 in the configuration give
  // 0.5. A value that is not a number is ignored.
  if (configured && configured->is_number()) _splashScreenSeconds = std::max(0.0, configured->get<double>());
}

void SplashScreenView::OnInit() {
  AppManager* application = app();
  if (Object* video = FindChildObject("Content/OpeningVideo")) {
    _openingVideoObject = video->handle();
    openingVideo.emplace();
    openingVideo->SetClipLength(_videoSeconds);
    // The video loops because the checks can last longer than one clip.
    openingVideo->SetLooping(true);
    openingVideo->Play();
  }
  if (AppContext::Of(runtime()).appWasInit) {
    interfaceManager()->SetInterface(_homeInterface, false, true);
    DestroyVideo();
    return;
  }
  // Nothing starts when the application object stopped its start-up.
  if (!application || application->startupStopped()) return;
  controller()->StartUp(_splashScreenSeconds);
}

void SplashScreenView::Update() {
  if (!openingVideo) return;
  // A frame is requested on every update so that the video keeps advancing; once DestroyVideo
  // empties the player, the requests stop.
  runtime().RequestFrame();
  openingVideo->Advance(runtime().time().deltaTime());
}

void SplashScreenView::HideLoading() { interfaceManager()->SetLoading(false, "", false); }
void SplashScreenView::ShowUpdate() { interfaceManager()->SetInterface(UpdateAppController::SCREEN, false, true); }
void SplashScreenView::ShowConnectionError() { interfaceManager()->ShowConnectionError(); }

void SplashScreenView::OpenHome() {
  // When signing out a rejected saved user has opened it already, this changes nothing.
  interfaceManager()->SetInterface(_homeInterface, false, true);
}

// Can be called repeatedly or without a video: resetting an empty player does nothing, and the
// cleared handle yields no object to destroy.
void SplashScreenView::DestroyVideo() {
  openingVideo.reset();
  if (Object* video = _openingVideoObject.Get()) runtime().Destroy(video);
  _openingVideoObject = {};
  ContentManager::CleanMemory(runtime());
}

// The error window opened during a failed check belongs to the interface manager, so it has to be
// removed explicitly when this screen closes.
void SplashScreenView::OnClosed() { interfaceManager()->DestroyConnectionError(); }

}  // namespace varko
