#include "core/app/SplashScreenView.h"

#include <algorithm>
#include <memory>

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/ManagerLinks.h"
#include "core/storage/FileManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

namespace varko {

void SplashScreenView::Load(const SceneValues& values) {
  _splashScreenSeconds = std::max(0.0, ReadDouble(values, "splashScreenSeconds", _splashScreenSeconds));
  _homeInterface = ReadString(values, "homeInterface", _homeInterface);
  _videoSeconds = std::max(0.0, ReadDouble(values, "videoSeconds", _videoSeconds));
  // The configuration may shorten the wait for every scene (measurements, automated runs).
  const nlohmann::json* configured = AppManager::configuration().Find("splashScreenSeconds");
  if (configured && configured->is_number()) _splashScreenSeconds = std::max(0.0, configured->get<double>());
}

std::optional<double> SplashScreenView::ReadVersion(std::string_view text) {
  if (text.empty()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(icu::Locale("en", "US"), status));
  if (U_FAILURE(status) || !format) return std::nullopt;
  format->setLenient(false);
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::Formattable result;
  icu::ParsePosition position(0);
  format->parse(unicode, result, position);
  // The whole text must be the number: "1.2.3" is not a version this rule can read.
  if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length()) return std::nullopt;
  status = U_ZERO_ERROR;
  const double value = result.getDouble(status);
  if (U_FAILURE(status)) return std::nullopt;
  return value;
}

bool SplashScreenView::NeedsUpdate(std::string_view installed, std::string_view server) {
  const auto mine = ReadVersion(installed);
  const auto newest = ReadVersion(server);
  return mine && newest && *mine < *newest;
}

void SplashScreenView::OnInit() {
  _appManager = AppManager::GetInstance();
  _fileManager = _appManager ? _appManager->GetFileManager() : nullptr;
  if (Object* video = FindChildObject("Content/OpeningVideo")) {
    _openingVideoObject = video->handle();
    openingVideo.emplace();
    openingVideo->SetClipLength(_videoSeconds);
    openingVideo->SetLooping(true);
    openingVideo->Play();
  }
  if (AppManager::appWasInit) {
    interfaceManager()->SetInterface(_homeInterface, false, true);
    DestroyVideo();
    return;
  }
  StartCoroutine("SplashScreen", SplashScreen());
}

void SplashScreenView::Update() {
  if (openingVideo) openingVideo->Advance(runtime().time().deltaTime());
}

Task SplashScreenView::SplashScreen() {
  co_await WaitForSeconds(_splashScreenSeconds);
  co_await CheckVersionApp();
}

Task SplashScreenView::CheckVersionApp() {
  double retryWait = FIRST_RETRY_SECONDS;
  for (;;) {
    // The check runs as the application object's task; this one waits for its answer.
    auto result = std::make_shared<std::optional<bool>>();
    _appManager->StartCoroutine(_appManager->CheckApp([result](const DatabaseModel::AppInfo& info) {
      *result = NeedsUpdate(AppManager::configuration().GetString("appVersion"), info.version);
    }));
    std::function<bool()> answered = [result] { return result->has_value(); };
    co_await WaitUntil(answered);
    const bool update = **result;
    interfaceManager()->SetLoading(false, "", false);
    if (!_appManager->appInfo.endpoint.empty()) {
      if (update) {
        interfaceManager()->SetInterface("UpdateApp", false, true);
        ManagerLinks& links = ManagerLinks::Current();
        auto translations = _appManager->GetLocalizationManager()->handleAs<LocalizationManager>();
        auto checkTranslations = [translations] {
          if (auto* t = translations.Get()) t->CheckLocalization({});
        };
        if (links.getDevice) links.getDevice(checkTranslations);
        else checkTranslations();
      } else {
        ContinueStartUp();
      }
      DestroyVideo();
      co_return;
    }
    // No answer the check can use: tell the user and ask again, waiting longer each time.
    interfaceManager()->ShowConnectionError();
    co_await WaitForSeconds(retryWait);
    retryWait = std::min(retryWait * 2, LONGEST_RETRY_SECONDS);
  }
}

void SplashScreenView::ContinueStartUp() {
  ManagerLinks& links = ManagerLinks::Current();
  auto self = handleAs<SplashScreenView>();
  auto translations = _appManager->GetLocalizationManager()->handleAs<LocalizationManager>();
  auto checkTranslations = [self, translations] {
    auto* t = translations.Get();
    if (!t) return;
    t->CheckLocalization([self] {
      if (auto* s = self.Get()) s->OpenHome();
    });
  };
  auto registerDevice = [checkTranslations] {
    ManagerLinks& l = ManagerLinks::Current();
    if (l.getDevice) l.getDevice(checkTranslations);
    else checkTranslations();
  };
  const std::string userFile = links.userFileName ? links.userFileName() : "";
  if (!userFile.empty() && links.loadUserFile && _fileManager && _fileManager->HasFile(userFile))
    links.loadUserFile(registerDevice);
  else
    registerDevice();
}

void SplashScreenView::OpenHome() {
  // When signing out a rejected saved user has opened it already, this changes nothing.
  interfaceManager()->SetInterface(_homeInterface, false, true);
}

void SplashScreenView::DestroyVideo() {
  openingVideo.reset();
  if (Object* video = _openingVideoObject.Get()) runtime().Destroy(video);
  _openingVideoObject = {};
  ContentManager::CleanMemory();
}

void SplashScreenView::OnClosed() { interfaceManager()->DestroyConnectionError(); }

}  // namespace varko
