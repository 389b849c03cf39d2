#pragma once

#include "core/ui/ControllerBase.h"

namespace varko {

class RegisteredPasswordView;

// The password-changed screen's work: the way on to "Login".
class RegisteredPasswordController : public Controller<RegisteredPasswordView> {
 public:
  static constexpr const char* kTypeName = "RegisteredPasswordController";
  void GoToSignIn();
};

}  // namespace varko
