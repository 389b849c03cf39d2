#pragma once

#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"

namespace varko {

class HomeView;

// What the home screen does beyond showing: runs what arrived during start-up and marks the
// application initialised.
class HomeController : public Controller<HomeView> {
 public:
  // Runs a held deep link or, when there is none, a held tapped notification; whether one ran.
  bool RunHeldAction();
  void MarkAppInitialised();
};

// The home screen (screen "Home"). At its first opening it runs what arrived during start-up (a
// deep link, else a tapped notification) and marks the application initialised; the feed of
// recent offers and the banner are not built yet.
class HomeView : public View<HomeController> {
 public:
  void OnInit() override;
  void OnOpened() override;
  // Hides the notification banner (its object "Notification"), nothing else.
  void HideNotification();

  // Whether the first opening ran a held deep link or notification.
  bool ranHeldAction() const { return _ranHeldAction; }

 private:
  bool _firstOpening = true;
  bool _ranHeldAction = false;
};

}  // namespace varko
