#pragma once

#include <string>

#include "core/ui/ControllerBase.h"

namespace varko {

class MenuView;

// What the side menu asks of the app: who is signed in, sign-out, the version, going back, and
// opening an entry's screen.
class MenuController : public Controller<MenuView> {
 public:
  static constexpr const char* SCREEN = "Menu";

  bool SignedIn();
  void SignOut();
  std::string AppVersion();
  void Close();
  // Opens an entry's screen; an entry that needs a signed-in user sends a signed-out one to the
  // sign-in screen. A screen that no scene holds yet is not opened: the user is told so in a
  // snackbar ("feature-not-available") and the menu stays. Answers whether a screen opened.
  bool OpenEntry(const std::string& screen, bool needUser, bool saveOnHistoric);
};

}  // namespace varko
