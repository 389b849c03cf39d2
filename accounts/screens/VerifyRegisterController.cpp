/*
 * Carries the reviewed record from the review screen to account creation and on to code entry.
 * Open stores the record in the view, Next reads it back from there, and the account manager's
 * creatingNewUser flag decides whether Next registers or moves straight on.
 */
#include "accounts/screens/VerifyRegisterController.h"

#include "accounts/AccountManager.h"
#include "accounts/screens/AccountScreenParts.h"
#include "accounts/screens/VerifyRegisterView.h"
#include "core/ui/InterfaceManager.h"
#include "platform/ui/Toast.h"

namespace varko {

using namespace account_screens;

void VerifyRegisterController::Open(InterfaceManager& navigator, const DatabaseModel::User& user) {
  // Stored before the screen opens, because the view's OnOpened fills its labels from this record.
  if (auto* review = navigator.GetInterface<VerifyRegisterView>(SCREEN)) review->_tempUser = user;
  navigator.SetInterface(SCREEN, false, true);
}

void VerifyRegisterController::Next() {
  AccountManager* accounts = Accounts(*this);
  InterfaceManager* nav = interfaceManager();
  VerifyRegisterView* v = view();
  if (!accounts || !nav || !v) return;
  if (accounts->creatingNewUser) {
    OpenScreen(nav, "InsertCode");
    return;
  }
  nav->SetLoading(true);
  auto self = handleAs<VerifyRegisterController>();
  accounts->Register(
      v->_tempUser,
      [self] {
        VerifyRegisterController* c = self.Get();
        if (!c) return;
        c->interfaceManager()->SetLoading(false);
        // Set only on success: after an error the next press registers again, after a success it
        // does not.
        if (AccountManager* a = Accounts(*c)) a->creatingNewUser = true;
        OpenScreen(c->interfaceManager(), "InsertCode");
      },
      [self](const std::string& error) {
        VerifyRegisterController* c = self.Get();
        if (!c) return;
        c->interfaceManager()->SetLoading(false);
        Toast::Show(c->runtime(), error);
      });
}

}  // namespace varko
