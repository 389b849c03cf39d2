#include "accounts/screens/ProfileController.h"

#include "accounts/AccountManager.h"
#include "accounts/screens/AccountScreenParts.h"
#include "accounts/screens/ProfileView.h"
#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/net/Database.h"
#include "core/text/LocalizationManager.h"
#include "platform/runtime/Log.h"

namespace varko {

using namespace account_screens;

void ProfileController::Init() {
  userVehicles = std::make_shared<DatabaseModel::VehiclesList>();
  _texturesToUnload = 0;
}

AccountManager* ProfileController::Account() const { return Accounts(*this); }

void ProfileController::AddTextureToUnload() {
  if (++_texturesToUnload < TEXTURES_PER_CLEAN) return;
  ContentManager::CleanMemory(runtime());
  _texturesToUnload = 0;
}

void ProfileController::UploadCNH(std::function<void(bool)> onSuccess, TextCallback onError) {
  auto* registration = app() ? app()->Get<RegistrationContract>() : nullptr;
  if (!registration) {
    (void)NotAvailable("RegistrationContract::UploadUserCNH");
    if (onError) onError(Translate(runtime(), "feature-not-available"));
    return;
  }
  Handle<ProfileController> self = handleAs<ProfileController>();
  _cnhFilename = registration->UploadUserCNH([self, onSuccess, onError] {
    ProfileController* c = self.Get();
    if (!c) return;
    Log::Info("CNH Uploaded!");
    c->setCnh(onSuccess, onError);
  });
  if (_cnhFilename.empty() && onError) onError(ContentManager::GetStandardServerErrorMessage(runtime()));
}

void ProfileController::setCnh(std::function<void(bool)> onResponse, TextCallback onError) {
  AccountManager* account = Account();
  if (!account || !account->currentUser) return;
  SqlParameters fields{{"user_id", std::to_string(account->currentUser->id)}, {"cnh", _cnhFilename}};
  Database::Post(*this, "User/setCnh", fields, [this, onResponse, onError](const Reply& reply) {
    Log::Info("User/setCnh answered");
    if (reply.IsConnectionError()) return onError ? onError(ContentManager::GetStandardConnectionErrorMessage(runtime())) : void();
    if (reply.IsFailure()) return onError ? onError(ContentManager::GetStandardServerErrorMessage(runtime())) : void();
    AccountManager* account = Account();
    const auto feedback = reply.ReadFeedback();
    const bool success = (feedback && feedback->success) || reply.text == "success" || reply.text == "\"success\"";
    if (success && account && account->currentUser) {
      account->currentUser->cnh = _cnhFilename;
      if (onResponse) onResponse(true);
      account->SaveCurrentUser();
      return;
    }
    if (reply.text.find("null-object") != std::string::npos)
      return onError ? onError(Translate(runtime(), "upload-error-null-object")) : void();
    if (onError) onError(ContentManager::GetStandardServerErrorMessage(runtime()));
  });
}

void ProfileController::FeedbackAnswer(const std::string& endpoint, const SqlParameters& fields, Answer onResponse,
                                       std::function<void()> onSuccess, bool emailTaken) {
  Database::Post(*this, endpoint, fields, [this, onResponse, onSuccess, emailTaken](const Reply& reply) {
    auto answer = [&](bool ok, const std::string& text) {
      if (onResponse) onResponse(ok, text);
    };
    if (reply.IsConnectionError()) return answer(false, ContentManager::GetStandardConnectionErrorMessage(runtime()));
    if (reply.IsFailure()) return answer(false, ContentManager::GetStandardServerErrorMessage(runtime()));
    const auto feedback = reply.ReadFeedback();
    if (!feedback) return answer(false, "Ocorreu um erro");
    if (feedback->success) {
      // Nothing of the reply is kept: its message is no password.
      if (onSuccess) onSuccess();
      answer(true, "");
      if (AccountManager* account = Account()) account->SaveCurrentUser();
      return;
    }
    if (feedback->message == "user_dont_exist") return answer(false, "Usuário inválido");
    if (feedback->message == "password_invalid") return answer(false, "Senha inválida");
    if (emailTaken && feedback->message == "email_already_exist") return answer(false, "Esse email já existe");
    answer(false, "Ocorreu um erro");
  });
}

void ProfileController::changePassword(Answer onResponse, const std::string& oldPassword,
                                       const std::string& newPassword) {
  AccountManager* account = Account();
  if (!account || !account->currentUser) return onResponse ? onResponse(false, "Usuário inválido") : void();
  SqlParameters fields{{"user_id", std::to_string(account->currentUser->id)},
                       {"email", account->currentUser->email},
                       {"password", oldPassword},
                       {"new_password", newPassword}};
  FeedbackAnswer("User/changePassword", fields, onResponse, {}, false);
}

void ProfileController::changeProfileInfo(Answer onResponse, const std::string& name, const std::string& email,
                                          const std::string& phone, const std::string& password) {
  AccountManager* account = Account();
  if (!account || !account->currentUser) return onResponse ? onResponse(false, "Usuário inválido") : void();
  const std::string fullPhone = account->FullPhone(phone);
  SqlParameters fields{{"user_id", std::to_string(account->currentUser->id)},
                       {"name", name},
                       {"email", account->currentUser->email},
                       {"phone", fullPhone},
                       {"password", password},
                       {"new_email", email}};
  Handle<ProfileController> self = handleAs<ProfileController>();
  FeedbackAnswer("User/changeProfileInfo", fields, onResponse, [self, name, email, fullPhone] {
    ProfileController* c = self.Get();
    AccountManager* a = c ? c->Account() : nullptr;
    if (!a || !a->currentUser) return;
    a->currentUser->name = name;
    a->currentUser->email = email;
    a->currentUser->phone = fullPhone;
  }, true);
}

void ProfileController::getUserVehicles(
    std::function<void(bool, std::shared_ptr<DatabaseModel::VehiclesList>)> onResponse, TextCallback onError) {
  AccountManager* account = Account();
  if (!account || !account->currentUser) return;
  LocalizationManager* lm = app() ? app()->GetLocalizationManager() : nullptr;
  const std::string language(
      LocalizationManager::LanguageName(lm ? lm->CurrentLanguage() : LocalizationManager::AppLanguage::pt_br));
  SqlParameters fields{{"user_id", std::to_string(account->currentUser->id)}, {"language", language}};
  Database::Post(*this, "Search/getUserVehicles", fields, [this, onResponse, onError](const Reply& reply) {
    if (reply.IsConnectionError()) return onError ? onError(ContentManager::GetStandardConnectionErrorMessage(runtime())) : void();
    if (reply.IsFailure()) return onError ? onError(ContentManager::GetStandardServerErrorMessage(runtime())) : void();
    if (reply.text.find("no-vehicles") != std::string::npos) return onResponse ? onResponse(true, nullptr) : void();
    auto list = reply.ReadRecord<DatabaseModel::VehiclesList>();
    if (!list) return onResponse ? onResponse(false, nullptr) : void();
    if (onResponse) onResponse(true, std::make_shared<DatabaseModel::VehiclesList>(std::move(*list)));
  });
}

}  // namespace varko
