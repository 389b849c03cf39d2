/*
 * Runs the start-up sequence behind the splash screen as a coroutine: a wait, then the version
 * check, repeated until an answer is usable. After that it either shows the update screen or
 * follows a chain of callbacks that ends in the home screen. Work that finishes later holds
 * handles instead of plain pointers, so a chain whose controller or translations are gone simply
 * stops. What the user sees is changed through the view.
 */
#include "core/app/SplashScreenController.h"

#include <memory>

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/app/SplashScreenView.h"
#include "core/storage/FileManager.h"
#include "core/text/LocalizationManager.h"
#include "platform/device/Device.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

namespace varko {

std::optional<double> SplashScreenController::ReadVersion(std::string_view text) {
  if (text.empty()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(icu::Locale("en", "US"), status));
  if (U_FAILURE(status) || !format) return std::nullopt;
  // Strict parsing, together with the whole-text test below, keeps loosely written numbers from
  // passing as versions.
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

bool SplashScreenController::NeedsUpdate(std::string_view installed, std::string_view server) {
  const auto mine = ReadVersion(installed);
  const auto newest = ReadVersion(server);
  // Versions compare as decimals, not part by part: installed "1.25" against server "1.3" gives
  // true, since 1.25 < 1.3. Equal versions give false.
  return mine && newest && *mine < *newest;
}

void SplashScreenController::StartUp(double waitSeconds) { StartCoroutine("SplashScreen", Run(waitSeconds)); }

Task SplashScreenController::Run(double waitSeconds) {
  // The translations start when the version check answers; until then the splash reads the
  // built-in table in the system's language rather than showing its keys.
  if (AppManager* application = app())
    if (LocalizationManager* translations = application->GetLocalizationManager())
      translations->PreviewBuiltIn(LocalizationManager::BuiltInTablePath(application->configuration()),
                                   runtime().device().systemLanguage());
  co_await WaitForSeconds(waitSeconds);
  co_await CheckVersionApp();
}

Task SplashScreenController::CheckVersionApp() {
  AppManager* application = app();
  if (!application) co_return;
  for (;;) {
    // The check runs as the application object's task; this one waits for its answer.
    auto result = std::make_shared<std::optional<bool>>();
    // The callback owns copies of the text and the shared result and does not capture this
    // controller, so it stays valid if the splash goes first. Each round makes its own result, so
    // a late answer cannot be taken for the next round's.
    const std::string installed = application->configuration().GetString("appVersion");
    application->StartCoroutine(application->CheckApp([result, installed](const DatabaseModel::AppInfo& info) {
      *result = NeedsUpdate(installed, info.version);
    }));
    // The optional tells "not answered yet" from "no update needed". CheckApp must call back for a
    // failed request too, because the retry below is reached only after an answer.
    std::function<bool()> answered = [result] { return result->has_value(); };
    co_await WaitUntil(answered);
    // Fetched after the wait and not held across it, as the screen may have closed meanwhile.
    SplashScreenView* screen = view();
    if (!screen) co_return;
    screen->HideLoading();
    // An empty endpoint counts as no usable answer, whatever the version comparison gave.
    if (!application->appInfo.endpoint.empty()) {
      if (**result) {
        screen->ShowUpdate();
        // The device is registered and the translations are checked here too, but with an empty
        // callback: home is not opened and the update screen stays.
        auto translations = application->GetLocalizationManager()->handleAs<LocalizationManager>();
        RegisterDeviceThen([translations] {
          if (auto* t = translations.Get()) t->CheckLocalization({});
        });
      } else {
        ContinueStartUp();
      }
      // The video ends on both paths once the follow-up work has been started, which may still be
      // running.
      screen->DestroyVideo();
      co_return;
    }
    // No answer the check can use: tell the user and ask again a second later.
    screen->ShowConnectionError();
    co_await WaitForSeconds(RETRY_SECONDS);
  }
}

// `next` is handed to the account manager or, without one, run at once, so the chain goes on
// either way. It may be empty.
void SplashScreenController::RegisterDeviceThen(std::function<void()> next) {
  AppManager* application = app();
  if (auto* accounts = application ? application->Get<AccountsContract>() : nullptr)
    accounts->RegisterDevice(std::move(next));
  else if (next)
    next();
}

// The order is saved user, device registration, translations, home. The lambdas are built back to
// front because each captures the one that follows it.
void SplashScreenController::ContinueStartUp() {
  AppManager* application = app();
  AccountsContract* accounts = application->Get<AccountsContract>();
  auto self = handleAs<SplashScreenController>();
  auto translations = application->GetLocalizationManager()->handleAs<LocalizationManager>();
  auto checkTranslations = [self, translations] {
    auto* t = translations.Get();
    if (!t) return;
    t->CheckLocalization([self] {
      if (auto* c = self.Get())
        if (SplashScreenView* v = c->view()) v->OpenHome();
    });
  };
  auto registerDevice = [self, checkTranslations] {
    if (auto* c = self.Get()) c->RegisterDeviceThen(checkTranslations);
  };
  FileManager* files = application->GetFileManager();
  const std::string userFile = accounts ? accounts->UserFileName() : "";
  // With no account manager, no file name or no saved file, the chain starts directly at the
  // device registration.
  if (!userFile.empty() && files && files->HasFile(userFile))
    accounts->LoadUserFile(registerDevice);
  else
    registerDevice();
}

}  // namespace varko
