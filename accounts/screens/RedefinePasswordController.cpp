/*
 * Checks a new password and posts it to the server with the address and token the view holds.
 * Validate is the entry point: a password that fails goes straight back to the view as an error,
 * and one that passes starts a coroutine that sends the request and waits for the reply. While the
 * view still exists, each outcome reaches it as either ControllerSuccess or ControllerError, the
 * two calls that take down its loading state.
 */
#include "accounts/screens/RedefinePasswordController.h"

#include "accounts/screens/RedefinePasswordView.h"

#include <memory>
#include <optional>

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
#include "platform/ui/Toast.h"
#include "platform/ui/Utf8.h"

namespace varko {

using namespace account_screens;

void RedefinePasswordController::Init() { _accountManager = Accounts(*this); }

// An empty password is tested first so that it gets its own message instead of the "too short"
// one. Length comes from Utf8::Length because size() would count bytes, and an accented letter
// takes two of those in UTF-8.
bool RedefinePasswordController::ValidatePassword(const std::string& password, std::string& error) const {
  if (password.empty()) error = Translate(runtime(), "field-password-empty");
  else if (Utf8::Length(password) < static_cast<size_t>(AccountManager::PASSWORD_MIN_SIZE))
    error = Translate(runtime(), "field-password-short");
  else error.clear();
  // The error text doubles as the result: the last branch clears it, so text left by an earlier
  // call cannot turn a good password into a failure.
  return error.empty();
}

bool RedefinePasswordController::ValidateEmail(const std::string& email, std::string& error) const {
  return CheckEmailField(runtime(), email, error);
}

void RedefinePasswordController::Validate(const std::string& email, const std::string& password,
                                          const std::string& passToken) {
  std::string error;
  if (!ValidatePassword(password, error)) {
    if (RedefinePasswordView* v = view()) v->ControllerError(error);
    return;
  }
  ResetPassword(email, password, passToken);
}

void RedefinePasswordController::ResetPassword(const std::string& email, const std::string& password,
                                               const std::string& passToken) {
  StartCoroutine("ResetPasswordCo", ResetPasswordCo(email, password, passToken));
}

// The strings are taken by value because the coroutine outlives the call that started it, and
// references to the caller's strings could dangle after the first wait.
Task RedefinePasswordController::ResetPasswordCo(std::string email, std::string password, std::string passToken) {
  // The reply slot is shared between the callback and this coroutine, so a late answer still has
  // somewhere valid to write if the coroutine has gone.
  auto reply = std::make_shared<std::optional<Reply>>();
  SqlParameters fields;
  fields.Add("email", email);
  fields.Add("password", password);
  fields.Add("pass_token", passToken);
  Database::Post(*this, "User/resetPassword", fields, [reply](const Reply& answer) { *reply = answer; });
  std::function<bool()> arrived = [reply] { return reply->has_value(); };
  co_await WaitUntil(arrived);
  // The view is fetched after the wait, not before it, since it may have disappeared meanwhile.
  RedefinePasswordView* v = view();
  if (!v) co_return;
  // Holds a value by now, because the wait ends on has_value(). The connection is judged before
  // the feedback, so a failed connection gets its own message and not the server-error one.
  const Reply& answer = **reply;
  const auto feedback = answer.ReadFeedback();
  if (answer.IsConnectionError()) v->ControllerError(ContentManager::GetStandardConnectionErrorMessage(runtime()));
  else if (!feedback) v->ControllerError(ContentManager::GetStandardServerErrorMessage(runtime()));
  else if (feedback->success) v->ControllerSuccess();
  else if (feedback->message == "pass_token_invalid") v->ControllerError(Translate(runtime(), "reset-token-invalid"));
  else v->ControllerError(Translate(runtime(), "unknown-error"));
}

}  // namespace varko
