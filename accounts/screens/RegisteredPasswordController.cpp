/*
 * Sends the user from the password-changed screen on to "Login".
 */
#include "accounts/screens/RegisteredPasswordController.h"

#include "accounts/screens/AccountScreenParts.h"
#include "accounts/screens/RegisteredPasswordView.h"

namespace varko {

void RegisteredPasswordController::GoToSignIn() { account_screens::OpenScreen(interfaceManager(), "Login"); }

}  // namespace varko
