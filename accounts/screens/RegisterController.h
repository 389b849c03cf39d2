#pragma once

#include <optional>
#include <string>

#include "core/model/User.h"
#include "core/ui/ControllerBase.h"

namespace varko {

class RegisterView;

// The sign-up form's work with the account manager: the account being confirmed (to fill the
// form with) and the check of the form, which hands the record on to "VerifyRegister".
class RegisterController : public Controller<RegisterView> {
 public:
  static constexpr const char* kTypeName = "RegisterController";

  // The account still to confirm its phone, with its phone as the form shows it; nothing when a
  // new account is being made.
  std::optional<DatabaseModel::User> AccountToConfirm() const;
  // Checks the form (and, for a new account, that the address is free); the view hears
  // ShowError when it cannot go on.
  void Submit(const DatabaseModel::User& form);
  // Leaving the form ends the sign-up flags.
  void LeaveForm();
};

}  // namespace varko
