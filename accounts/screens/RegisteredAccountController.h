#pragma once

#include <string>

#include "core/ui/ControllerBase.h"

namespace varko {

class RegisteredAccountView;

// The greeting screen's work: the new user's name, and the way back to where the sign-in
// detour began (or "Home").
class RegisteredAccountController : public Controller<RegisteredAccountView> {
 public:
  static constexpr const char* kTypeName = "RegisteredAccountController";

  std::string UserName() const;
  void Enter();
};

}  // namespace varko
