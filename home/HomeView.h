#pragma once

#include "core/ui/ViewBase.h"

namespace varko {

// The home screen (screen "Home"). At its first opening it runs what arrived during start-up (a
// deep link, else a tapped notification) and marks the application initialised; the feed of
// recent offers and the banner are not built yet.
class HomeView : public ViewBase {
 public:
  void OnInit() override;
  void OnOpened() override;
  // Hides the notification banner (its object "Notification"), nothing else.
  void HideNotification();

  // Whether the first opening ran a held deep link or notification.
  bool ranHeldAction() const { return _ranHeldAction; }

 private:
  bool RunHeldAction();
  bool _firstOpening = true;
  bool _ranHeldAction = false;
};

}  // namespace varko
