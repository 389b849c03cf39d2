#pragma once

#include "core/model/User.h"
#include "core/ui/ControllerBase.h"

namespace varko {

class InterfaceManager;
class VerifyRegisterView;

// The review screen's work: it is opened with the record to review (the typed hand-off), and
// its next creates the account, or for an account being confirmed goes straight to the code.
class VerifyRegisterController : public Controller<VerifyRegisterView> {
 public:
  static constexpr const char* kTypeName = "VerifyRegisterController";
  static constexpr const char* SCREEN = "VerifyRegister";

  // Hands `user` to the review screen, then opens it (history recorded).
  static void Open(InterfaceManager& navigator, const DatabaseModel::User& user);

  void Next();
};

}  // namespace varko
