/*
 * Shows the notification card on the home screen and runs the action behind its button.
 * CheckNotifications asks for a notification, SetNotification fills the card, and a tap leads to
 * RunNotificationAction, which opens a vehicle page or a document according to the action number.
 * When the second callback of the request fires, or the action is not a known one, a timer starts
 * the check again. Callbacks hold a handle to the view and do nothing once it is gone.
 */
#include <optional>
#include <string>

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/app/VehiclePageContract.h"
#include "core/ui/InterfaceManager.h"
#include "core/text/TextConverter.h"
#include "home/HomeView.h"
#include "home/NotificationContent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace varko {

void HomeView::CheckNotifications() {
  auto* notifications = app() ? app()->Get<NotificationsContract>() : nullptr;
  if (!notifications) return;
  auto self = handleAs<HomeView>();
  notifications->GetAppNotifications(
      [self](const nlohmann::json& notification) {
        HomeView* v = self.Get();
        // The answer may come after the user has left the screen, so an inactive view ignores it.
        if (!v || !v->isActiveAndEnabled()) return;
        auto card = NotificationContent::Read(notification);
        // Content that cannot be read as a card leaves the card as it is.
        if (!card) return;
        const int id = card->id;
        nlohmann::json content = card->content;
        // The tap comes long after this callback has returned, so the id and the JSON are captured
        // as copies and not as references to the notification. The empty last argument hides the
        // card's second text.
        v->SetNotification(id, card->title, card->mainText, [self, id, content] {
          if (HomeView* view = self.Get()) view->RunNotificationAction(id, content);
        }, card->confirmButtonText, "");
      },
      [self] {
        HomeView* v = self.Get();
        if (v && v->isActiveAndEnabled()) v->StartNotificationRecheck();
      });
}

// This plans one check only; the repetition comes from CheckNotifications calling it again.
void HomeView::StartNotificationRecheck() {
  auto self = handleAs<HomeView>();
  Invoke([self] {
    if (HomeView* v = self.Get()) v->CheckNotifications();
  }, RECHECK_NOTIFICATION_SECONDS);
}

// The id is not used here, since the action already carries it. Parts missing from the card are
// skipped one by one, so the rest is still filled.
void HomeView::SetNotification(int, const std::string& title, const std::string& mainText,
                               std::function<void()> confirmButtonAction, const std::string& confirmButtonText,
                               const std::string& subText) {
  if (!_notifactionObject) return;
  _notifactionObject->SetActive(true);
  auto text = [&](const char* path) -> Text* {
    Object* o = _notifactionObject->Find(path);
    return o ? o->GetComponent<Text>() : nullptr;
  };
  if (Text* t = text("Title/Text")) t->SetText(title);
  if (Text* t = text("Text1")) t->SetText(mainText);
  if (Object* o = _notifactionObject->Find("ConfirmButton")) {
    if (auto* button = o->GetComponent<Button>()) {
      // Handlers bound on the scene stay; the ones of an earlier notification go.
      button->onClick.RemoveAllListeners();
      if (confirmButtonAction) button->onClick.AddListener(std::move(confirmButtonAction));
    }
    // The true widens the search to inactive children, so the label is found even while it is
    // hidden.
    if (auto* label = o->GetComponentInChildren<Text>(true)) label->SetText(TextConverter::ToUpper(confirmButtonText));
  }
  if (Object* o = _notifactionObject->Find("Text2")) {
    // Text2 is switched both ways because the card object is reused: an earlier notification may
    // have left it shown or hidden.
    o->SetActive(!subText.empty());
    if (auto* t = o->GetComponent<Text>(); t && !subText.empty()) t->SetText(subText);
  }
}

void HomeView::HideNotification() {
  // The card is looked up by path when the member is not set, so hiding also works before it is
  // bound.
  Object* card = _notifactionObject ? _notifactionObject : FindChildObject("ScrollView/Viewport/Content/Notification");
  if (card) card->SetActive(false);
}

void HomeView::RunNotificationAction(int id, const nlohmann::json& content) {
  auto* notifications = app() ? app()->Get<NotificationsContract>() : nullptr;
  const auto action = NotificationContent::Int(content, "action");
  // A missing number becomes 0, so the calls below are made even with incomplete content.
  const auto number = [&](const char* key) { return NotificationContent::Int(content, key).value_or(0); };
  switch (action.value_or(0)) {
    case 1: {
      if (notifications) {
        auto self = handleAs<HomeView>();
        // The card is hidden only when this call reports back, while the vehicle page opens
        // without waiting for it.
        notifications->SetViewedNotification(id, [self] {
          if (HomeView* v = self.Get()) v->HideNotification();
        });
      }
      if (auto* page = app() ? app()->Get<VehiclePageContract>() : nullptr) {
        // The request must be set before the screen is switched. Position -1 with no further
        // loading marks a vehicle opened on its own, not from a list, and "Home" is recorded as
        // the previous screen.
        VehiclePageRequest request;
        request.vehicleId = number("vehicleId");
        request.previousInterface = "Home";
        request.currentVehiclePos = -1;
        request.needToLoadMoreVehicles = false;
        page->SetVehicle(request);
      }
      interfaceManager()->SetInterface(VehiclePageContract::SCREEN, false, true);
      return;
    }
    // Actions 2 to 4 pass the notification id along and do not hide the card here; the result of
    // the call goes to ToastIfNotAvailable.
    case 2:
      if (notifications)
        ToastIfNotAvailable(runtime(), notifications->OpenContractNotification(
                                           NotificationContent::String(content, "contractUrl"), number("registerId"),
                                           number("userId"), number("requestId"), id));
      return;
    case 3:
      if (notifications)
        ToastIfNotAvailable(runtime(),
                            notifications->OpenSaleContractNotification(number("vehicleId"), number("userId"), id));
      return;
    case 4:
      if (notifications)
        ToastIfNotAvailable(runtime(),
                            notifications->OpenWithdrawalTermNotification(number("vehicleId"), number("userId"), id));
      return;
    default:
      // Unknown or missing action: the card stays and the server is asked again later.
      StartNotificationRecheck();
  }
}

}  // namespace varko
