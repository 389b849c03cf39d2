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

// Checks the address and asks the server for the password e-mail.
class ForgetPasswordController : public Controller<ForgetPasswordView> {
 public:
  static constexpr const char* kTypeName = "ForgetPasswordController";
  void Init();
  // False and the text to show when the address cannot be sent.
  bool ValidateEmail(const std::string& email, std::string& error) const;
  void Validate(const std::string& email);
  void ResetUser();

 private:
  AccountManager* _accountManager = nullptr;
};

}  // namespace varko
