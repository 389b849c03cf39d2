/*
 * Declares the controller between the new-password form and the server. Validate leads to
 * ResetPassword, which runs ResetPasswordCo; the result comes back through the view, not through a
 * return value.
 */
#pragma once

#include <string>

#include "accounts/screens/AccountScreenParts.h"
#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"
#include "platform/runtime/Task.h"

namespace varko {

class AccountManager;
class ConfigStyle;
class ConfirmEmailView;
class ForgetPasswordView;
class InputField;
class InterfaceManager;
class RedefinePasswordView;
class Text;

// Sends the new password with the address and the token of the password e-mail.
class RedefinePasswordController : public Controller<RedefinePasswordView> {
 public:
  static constexpr const char* kTypeName = "RedefinePasswordController";
  void Init();
  // Returns true when the password is acceptable and leaves error empty; otherwise error holds the
  // translated text to show.
  bool ValidatePassword(const std::string& password, std::string& error) const;
  bool ValidateEmail(const std::string& email, std::string& error) const;
  void Validate(const std::string& email, const std::string& password, const std::string& passToken);
  void ResetPassword(const std::string& email, const std::string& password, const std::string& passToken);

 private:
  // Takes copies, since it keeps running after ResetPassword has returned.
  Task ResetPasswordCo(std::string email, std::string password, std::string passToken);
  AccountManager* _accountManager = nullptr;
};

}  // namespace varko
