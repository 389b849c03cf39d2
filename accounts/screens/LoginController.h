#pragma once

#include <string>

#include "core/ui/ControllerBase.h"

namespace varko {

class LoginView;

// The sign-in screen's work with the account manager: the check of the fields and the sign-in,
// answered through the view's SignedIn and ShowError.
class LoginController : public Controller<LoginView> {
 public:
  static constexpr const char* kTypeName = "LoginController";

  void SignIn(const std::string& email, const std::string& password);
  // The account is still to be made: the form opens filled for it.
  void StartNewUser();
};

}  // namespace varko
