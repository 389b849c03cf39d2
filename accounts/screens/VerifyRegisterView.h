#pragma once

#include <string>

#include "accounts/screens/AccountScreenParts.h"
#include "core/model/User.h"
#include "accounts/screens/VerifyRegisterController.h"
#include "core/ui/ViewBase.h"

namespace varko {

class Button;
class InputField;
class Text;
class Toggle;

// "VerifyRegister": the form's data for a last look; next creates the account (or, for an
// account being confirmed, goes straight to the code screen).
class VerifyRegisterView : public View<VerifyRegisterController> {
 public:
  static constexpr const char* kTypeName = "VerifyRegisterView";
  void OnInit() override;
  void OnOpened() override;

  void Next();
  // The record to review, handed over by VerifyRegisterController::Open.
  DatabaseModel::User _tempUser;
};

}  // namespace varko
