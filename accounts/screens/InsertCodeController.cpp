#include "accounts/screens/InsertCodeController.h"

#include "accounts/screens/InsertCodeView.h"

#include "accounts/AccountManager.h"
#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/net/Database.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/widgets/ConfigStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace varko {

using namespace account_screens;
using Kind = ServerReply::Kind;

namespace {

// The standard texts of a reply that is not an answer; empty when it is one.
std::string FailureText(Runtime& rt, const Reply& reply) {
  if (reply.IsConnectionError()) return ContentManager::GetStandardConnectionErrorMessage(rt);
  if (!reply.ReadFeedback()) return ContentManager::GetStandardServerErrorMessage(rt);
  return {};
}

}  // namespace

void InsertCodeController::Init() {
  if (AppManager* a = app()) _accountManager = a->Manager<AccountManager>();
}

std::string InsertCodeController::UserPhone() const {
  if (!_accountManager || !_accountManager->currentUser) return {};
  return LocalPhone(_accountManager->currentUser->phone, _accountManager->CallingCode());
}

void InsertCodeController::SendValidateSMS() {
  if (!_accountManager) return;
  const std::optional<std::string> phone =
      _accountManager->currentUser ? std::optional(_accountManager->currentUser->phone) : std::nullopt;
  // The phone goes with the address, so that the code is made for the phone held now.
  SqlParameters fields;
  fields.Add("email", _accountManager->currentUser ? _accountManager->currentUser->email : std::string());
  fields.Add("phone", phone.value_or(""));
  Database::Post(*this, "User/sendValidateSMS", fields, [this, phone](const Reply& reply) {
    if (std::string failure = FailureText(runtime(), reply); !failure.empty()) return Report(failure);
    const auto feedback = reply.ReadFeedback();
    if (feedback->success) {
      _codePhone = phone;
      StopCoroutine("WaitToResend");
      SecondsToResend = RESEND_SECONDS;
      StartCoroutine("WaitToResend", WaitToResend(RESEND_SECONDS));
      return;
    }
    Report(Translate(runtime(), feedback->message == "data_not_save" ? "code-generate-failed" : "unknown-error"));
  });
}

Task InsertCodeController::WaitToResend(int from) {
  return ResendCountdown(CurrentSecondsToResend, from, [this] {
    if (InsertCodeView* v = view()) v->ChangeResendTime();
  });
}

void InsertCodeController::ResumeCountdown() {
  if (CurrentSecondsToResend > 0) StartCoroutine("WaitToResend", WaitToResend(CurrentSecondsToResend));
}

void InsertCodeController::ValidateCode(const std::string& code) {
  if (!_accountManager) return;
  if (_checking) {
    _queuedCode = code;
    return;
  }
  // No code went to the phone held now (it was changed since): that code cannot confirm it.
  if (!_accountManager->currentUser || !_codePhone || *_codePhone != _accountManager->currentUser->phone) {
    Report(Translate(runtime(), "code-invalid"));
    return;
  }
  _checking = true;
  SqlParameters fields;
  fields.Add("email", _accountManager->currentUser->email);
  fields.Add("code", code);
  Database::Post(*this, "User/validateCode", fields, [this, code](const Reply& reply) { Checked(reply, code); });
}

void InsertCodeController::OnDisable() {
  // A check whose answer the closing dropped is over: the next code typed is checked at once.
  _checking = false;
  _queuedCode.reset();
}

void InsertCodeController::Checked(const Reply& reply, const std::string& code) {
  _checking = false;
  std::optional<std::string> next;
  std::swap(next, _queuedCode);
  std::string error = FailureText(runtime(), reply);
  if (error.empty()) {
    const auto feedback = reply.ReadFeedback();
    if (feedback->success) {
      StopCoroutine("WaitToResend");
      CurrentSecondsToResend = 0;
      _codePhone.reset();
      // The server confirmed this phone: the record saved says so too.
      if (_accountManager->currentUser) _accountManager->currentUser->is_authenticated = true;
      _accountManager->SaveCurrentUser();
      if (InsertCodeView* v = view()) v->ControllerSuccess();
      return;
    }
    error = Translate(runtime(), feedback->message == "code_not_is_same" ? "code-invalid" : "unknown-error");
  }
  Report(error);
  if (next && *next != code) ValidateCode(*next);
}

void InsertCodeController::Report(const std::string& error) {
  if (InsertCodeView* v = view()) v->ControllerError(error);
}

}  // namespace varko
