/*
 * Carries out what the buttons of the vehicle page ask for: changing the favorite, chatting,
 * sharing, reporting, the warranty window and redoing the owner's pictures. Favoriting and
 * reporting need a signed-in user and lead to the login screen without one. Callbacks that outlive
 * a call capture a handle to the view, not `this`, and return when it yields null, because an
 * answer can come after the view is gone. The vehicle's id is copied before a favorite or redo
 * request, since paging can replace `vehicleDetails` while the request runs.
 */
#include "vehicle/page/BuyerVehicleView.h"

#include "core/app/Country.h"
#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/net/VehicleManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/InterfaceManager.h"
#include "platform/net/UrlEscape.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "vehicle/page/VehiclePageText.h"

namespace varko {

namespace {

// The warranty partner's page about the operator's warranty, under its configured address.
constexpr const char* WARRANTY_PARTNER_PATH = "/copy-of-garantias";

// Null without an application manager, so callers test the pointer before they ask for a user.
AccountsContract* Accounts(AppManager* app) { return app ? app->Get<AccountsContract>() : nullptr; }

}  // namespace

// Sets both images from the flag, so one shows exactly when the other hides. It changes no state
// itself: `isFavorite` has to be updated before the call.
void BuyerVehicleView::SwitchFavorite() {
  Show("Info1/ActionButtons/FavoriteButton/OnImage", vehicleDetails.isFavorite);
  Show("Info1/ActionButtons/FavoriteButton/OffImage", !vehicleDetails.isFavorite);
}

// The flag and the images change only after the server confirms; until then the page keeps showing
// the old state.
void BuyerVehicleView::FavoriteClicked() {
  AccountsContract* accounts = Accounts(app());
  if (!accounts || !accounts->HasUser()) {
    if (InterfaceManager* im = interfaceManager()) im->SetInterface(AccountsContract::LOGIN_SCREEN);
    return;
  }
  // Disabled until the answer comes, so a second tap cannot send another request based on the same
  // old flag.
  if (_favoriteButton) _favoriteButton->SetInteractable(false);
  ShowLoading("updating-favorites", false);
  // The direction and the id are fixed at the tap. If the user taps on vehicle 41 and the page
  // holds 42 when the answer comes, the check below fails and the flag of 42 stays as it was.
  const bool removing = vehicleDetails.isFavorite;
  const int forVehicle = vehicleDetails.id;
  auto self = handleAs<BuyerVehicleView>();
  auto answered = [self, removing, forVehicle](bool ok) {
    BuyerVehicleView* v = self.Get();
    if (!v) return;
    if (ok && v->vehicleDetails.id == forVehicle) {
      v->vehicleDetails.isFavorite = !removing;
      v->SwitchFavorite();
    }
    // Runs on failure and for a replaced vehicle as well; otherwise the button would stay disabled
    // and the loading screen would stay up.
    if (v->_favoriteButton) v->_favoriteButton->SetInteractable(true);
    v->HideLoading();
  };
  if (removing) controller()->removeFavorite(answered, accounts->UserId(), forVehicle);
  else controller()->addFavorite(answered, accounts->UserId(), forVehicle);
}

// Joins the configured base address, the number for the current country and the message. Empty
// when the application or localization manager is absent.
std::string BuyerVehicleView::ChatAddress() const {
  AppManager* a = app();
  LocalizationManager* l = localizationManager();
  if (!a || !l) return "";
  AccountsContract* accounts = Accounts(a);
  const std::string description = VehiclePageText::ChatDescription(vehicleDetails);
  // The two texts take different arguments: the signed-in one gets the user's name and then the
  // description, the other the description alone. Their translations must keep to that order.
  const std::string message =
      accounts && accounts->HasUser()
          ? VehiclePageText::Format(l->GetValue("logged-chat-vehicle-message"), accounts->UserName(), description)
          : VehiclePageText::Format(l->GetValue("chat-vehicle-message"), description);
  const std::string number = l->GetValueByCountry("varko-whatsapp", CurrentCountry(runtime()));
  // Only the message is escaped. An "&" or "#" in the description would otherwise end the text
  // parameter early.
  return a->configuration().GetString("clickToChatBaseUrl") + number + "?text=" + platform::net::UrlEscape(message);
}

void BuyerVehicleView::OpenChat() { AndroidUtils::OpenURL(runtime(), ChatAddress()); }

// `Initialize` hides the share button under the same condition, an empty deeplink.
void BuyerVehicleView::Share() {
  if (vehicleDetails.deeplink.empty()) return;
  const auto content = vehicleDetails.Share();
  runtime().device().ShareText(content.title, content.text);
}

void BuyerVehicleView::ShowReportWindow() {
  // A report carries the reporter's id: nobody signed in is asked to sign in first.
  AccountsContract* accounts = Accounts(app());
  if (!accounts || !accounts->HasUser()) {
    if (InterfaceManager* im = interfaceManager()) im->SetInterface(AccountsContract::LOGIN_SCREEN);
    return;
  }
  Show("ReportWindow", true);
}

// Asks whether the reported user should be blocked too. Both callbacks send the report; they
// differ only in the flag.
void BuyerVehicleView::SendReport() {
  InterfaceManager* im = interfaceManager();
  if (!im) return;
  auto self = handleAs<BuyerVehicleView>();
  im->ShowConfirm(
      "block-user-message",
      [self] {
        if (BuyerVehicleView* v = self.Get()) v->callReportAbuse(true);
      },
      [self] {
        if (BuyerVehicleView* v = self.Get()) v->callReportAbuse(false);
      });
}

// Serves the cancel button and also cleans up after a report that was sent, so the next report
// starts with an empty field.
void BuyerVehicleView::CancelReport() {
  if (_reportInput) _reportInput->SetTextWithoutNotify("");
  Show("ReportWindow", false);
}

// Success clears and closes the report window; failure leaves the window and its text in place, so
// the user can send again without retyping.
void BuyerVehicleView::callReportAbuse(bool blockUser) {
  AppManager* a = app();
  VehicleManager* vm = a ? a->GetVehicleManager() : nullptr;
  if (!vm) return;
  ShowLoading("", false);
  auto self = handleAs<BuyerVehicleView>();
  vm->reportAbuse(
      vehicleDetails.id, _reportInput ? _reportInput->text() : std::string(), blockUser,
      [self](bool, const std::string&) {
        BuyerVehicleView* v = self.Get();
        if (!v) return;
        v->HideLoading();
        v->Toast(v->Translate("message-sent"));
        v->CancelReport();
        // The answer may come after the user has left the page. The message is still shown then,
        // but the user is not pulled away from the screen they are on.
        if (v->_open)
          if (InterfaceManager* im = v->interfaceManager()) im->SetInterface(HomeContract::SCREEN);
      },
      [self](const std::string& message) {
        BuyerVehicleView* v = self.Get();
        if (!v) return;
        v->HideLoading();
        v->Toast(message);
      });
}

void BuyerVehicleView::ShowWarrantyWindow(bool show) { Show("WarrantyWindow", show); }

// The window is closed first, so it is already hidden when the user comes back from the opened
// address.
void BuyerVehicleView::OpenWarrantyPartner() {
  ShowWarrantyWindow(false);
  AppManager* a = app();
  if (!a) return;
  AndroidUtils::OpenURL(runtime(), a->configuration().GetString("warrantyPartnerBaseUrl") + WARRANTY_PARTNER_PATH);
}

// The steps both redo actions share: confirm, look up the registration by vehicle id, then run
// `onFound` if there is one. `onFound` starts the actual redo, and its answer is passed on so that
// an unavailable feature is reported to the user.
void BuyerVehicleView::RedoWithRegistration(const std::string& confirmKey,
                                            std::function<ContractAnswer(RegistrationContract&, int vehicleId)> onFound) {
  InterfaceManager* im = interfaceManager();
  if (!im) return;
  auto self = handleAs<BuyerVehicleView>();
  im->ShowConfirm(confirmKey, [self, onFound = std::move(onFound)] {
    BuyerVehicleView* v = self.Get();
    AppManager* a = v ? v->app() : nullptr;
    RegistrationContract* registration = a ? a->Get<RegistrationContract>() : nullptr;
    if (!registration) return;
    v->ShowLoading("loading-info", false);
    // Read once and used for both the lookup and `onFound`, so the redo concerns the vehicle that
    // was looked up even if the page has moved on meanwhile.
    const int forVehicle = v->vehicleDetails.id;
    const ContractAnswer answer = registration->GetRegisterInfoByVehicleId(
        forVehicle,
        [self, forVehicle, onFound](bool found) {
          BuyerVehicleView* v = self.Get();
          if (!v) return;
          v->HideLoading();
          // Only a vehicle registered through the application has pictures the owner can redo.
          if (!found) return v->Toast(v->Translate("only-app-vehicles-message"));
          // The contract is fetched again after the wait instead of keeping the pointer from
          // before the request.
          AppManager* a = v->app();
          auto* r = a ? a->Get<RegistrationContract>() : nullptr;
          if (r) ToastIfNotAvailable(v->runtime(), onFound(*r, forVehicle));
        },
        [self](const std::string& message) {
          if (BuyerVehicleView* v = self.Get()) {
            v->HideLoading();
            v->Toast(message);
          }
        });
    // For this answer the loading screen raised above is taken down here; otherwise the two
    // callbacks do it.
    if (answer == ContractAnswer::NotAvailable) {
      v->HideLoading();
      ToastIfNotAvailable(v->runtime(), answer);
    }
  });
}

void BuyerVehicleView::RedoExterior360() {
  RedoWithRegistration("message-delete-exterior",
                       [](RegistrationContract& registration, int vehicle) {
                         return registration.RedoExterior360(vehicle);
                       });
}

// Unlike the exterior, this redo takes a completion callback: it shows a warning, whose own
// callback leads to the home screen. The handle is resolved anew at each stage, as the view may go
// away between them.
void BuyerVehicleView::RedoPanoramicInterior() {
  auto self = handleAs<BuyerVehicleView>();
  RedoWithRegistration("message-delete-panoramic", [self](RegistrationContract& registration, int vehicle) {
    return registration.RedoPanoramicInterior(vehicle, [self] {
      BuyerVehicleView* v = self.Get();
      InterfaceManager* im = v ? v->interfaceManager() : nullptr;
      if (!im) return;
      im->ShowWarning("panoramic-interior-finished", [self] {
        if (BuyerVehicleView* v = self.Get())
          if (InterfaceManager* im = v->interfaceManager()) im->SetInterface(HomeContract::SCREEN);
      });
    });
  });
}

}  // namespace varko
