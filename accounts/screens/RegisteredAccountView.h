#pragma once

#include <string>

#include "accounts/screens/AccountScreenParts.h"
#include "accounts/screens/RegisteredAccountController.h"
#include "core/ui/ViewBase.h"

namespace varko {

class Button;
class InputField;
class Text;
class Toggle;

// "RegisteredAccount": greets the new user and returns to where the sign-in detour began.
class RegisteredAccountView : public View<RegisteredAccountController> {
 public:
  static constexpr const char* kTypeName = "RegisteredAccountView";
  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  void Enter();
};

}  // namespace varko
