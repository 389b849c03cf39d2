#include "accounts/screens/OnboardController.h"

#include "accounts/screens/OnboardView.h"
#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/Contracts.h"
#include "core/net/DownloadAndSaveTasks.h"
#include "core/net/DownloadManager.h"
#include "core/storage/StoragePath.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Runtime.h"

namespace varko {

namespace {

void RestoreCanvas(Runtime& runtime) {
  if (auto& restore = AppContext::Of(runtime).restoreStandardCanvas) restore();
}

}  // namespace

void OnboardController::Finish(const std::string& nextInterface, const std::string& resetInterface,
                               bool setOnHistoric, bool scene) {
  InterfaceManager* nav = interfaceManager();
  if (!nav) return;
  if (scene) {
    ContentManager::LoadApp(runtime(), nextInterface);
    return;
  }
  if (nextInterface == AccountsContract::LOGIN_SCREEN) {
    // A successful sign-in continues with resetInterface, in place of this pager's entry.
    Runtime* rt = &runtime();
    nav->AddSubHistoricCallback([navigator = nav->handleAs<InterfaceManager>(), rt, target = resetInterface] {
      InterfaceManager* n = navigator.Get();
      if (!n) return;
      n->RemoveHistoricLastOne();
      RestoreCanvas(*rt);
      n->SetInterface(target, false, false);
    });
  } else if (nextInterface == RegistrationContract::REGISTER_SCREEN &&
             nav->GetActiveInterface() != AccountsContract::DOCUMENTS_ONBOARD_SCREEN) {
    // The selling flow opens its own entry screen (the pending list or the wizard); the documents
    // onboarding, opened from inside the wizard, goes back to it below.
    if (auto* registration = app() ? app()->Get<RegistrationContract>() : nullptr) {
      RestoreCanvas(runtime());
      registration->GoToVehicleRegister();
      return;
    }
  }
  RestoreCanvas(runtime());
  nav->SetInterface(nextInterface, false, setOnHistoric);
}

void OnboardController::Back(const std::string& nextInterface, bool setOnHistoric) {
  if (auto* registration = app() ? app()->Get<RegistrationContract>() : nullptr)
    registration->ClearDocumentsOnboardReading();
  if (InterfaceManager* nav = interfaceManager()) nav->SetInterface(nextInterface, false, setOnHistoric);
}

bool OnboardController::LoadClip(const std::string& directory, const std::string& name, bool fromCache,
                                 std::function<void(platform::media::AudioClipHandle)> onClip,
                                 std::function<void(bool failed)> onEnd) {
  AppManager* a = app();
  DownloadManager* downloads = a ? a->GetDownloadManager() : nullptr;
  if (!downloads || !Quillon::StoragePath::IsSafeName(name)) return false;
  auto self = handleAs<OnboardController>();
  auto job = downloads->Tasks().LoadAudio(directory, name, !fromCache, BindWeak(self, std::move(onClip)), true,
                                          fromCache ? "" : ContentManager::MEDIAS_LINK(runtime()));
  downloads->Add(
      std::move(job), "",
      [self, onEnd = std::move(onEnd)](DownloadOutcome outcome) {
        if (self && onEnd) onEnd(outcome == DownloadOutcome::Failed);
      },
      handle());
  return true;
}

}  // namespace varko
