/*
 * Runs one step of the registration wizard: its header, its collapsible container, its marks and
 * its Next button. `Bind` connects a cell to the wizard and comes first, since the other methods
 * rely on the pointers it stores. Next goes through the connection check, except on the first
 * step, to `TestAndFinish`, which moves on to the following step. The last steps override that,
 * because the signed-in user's settings decide which of them are visited and when the registration
 * ends.
 */
#include "registration/RegisterStepView.h"

#include "core/app/Contracts.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "registration/VehicleRegisterManager.h"
#include "registration/VehicleRegisterView.h"

namespace varko {

// Parts missing from the cell stay null and are skipped later. Listeners are added without
// removing earlier ones, so a cell should be bound once.
void RegisterStepView::Bind(VehicleRegisterView& wizard) {
  _wizard = &wizard;
  Object& cell = object();
  _container = cell.Find("Container");
  _okIcon = cell.Find("OkIcon");
  // The icon may sit directly in the cell or inside the header button.
  if (!_okIcon) _okIcon = cell.Find("Button/OkIcon");
  Object* error = cell.Find("Container/ErrorText");
  _errorText = error ? error->GetComponent<Text>() : nullptr;
  _numberBadge = cell.Find("Button/Badge");
  Object* number = cell.Find("Button/Badge/Number");
  _number = number ? number->GetComponent<Text>() : nullptr;
  auto self = handleAs<RegisterStepView>();
  if (Object* header = cell.Find("Button"))
    if (auto* button = header->GetComponent<Button>())
      button->onClick.AddListener([self] {
        if (RegisterStepView* s = self.Get(); s && s->_wizard) s->_wizard->HeaderTapped(s->step());
      });
  if (Object* next = cell.Find("Container/ButtonContainer/NextButton"))
    if (auto* button = next->GetComponent<Button>())
      button->onClick.AddListener([self] {
        if (RegisterStepView* s = self.Get()) s->Next();
      });
}

bool RegisterStepView::isOpen() const { return _container && _container->activeSelf(); }

void RegisterStepView::SetOpen(bool open) {
  if (_container) _container->SetActive(open);
  // The page's layout gives the cell its header alone when closed, and the container below it
  // when open.
  if (auto* size = GetComponent<LayoutElement>()) {
    // With a container 300 high, the open cell takes HEADER_HEIGHT + 300 and the closed one
    // HEADER_HEIGHT. Setting the minimum to the same value keeps the layout from squeezing it.
    const float height = HEADER_HEIGHT + (open && _container ? _container->rect().sizeDelta.y : 0);
    size->preferredHeight = height;
    size->minHeight = height;
  }
  if (Object* chevron = object().Find("Button/Chevron"))
    if (auto* icon = chevron->GetComponent<Text>()) icon->icon = open ? "expand_less" : "expand_more";
}

void RegisterStepView::ShowOk(bool shown) {
  if (_okIcon) _okIcon->SetActive(shown);
}

bool RegisterStepView::okShown() const { return _okIcon && _okIcon->activeSelf(); }

void RegisterStepView::HideError() {
  // Only the alpha changes; the text object stays active.
  if (_errorText) _errorText->SetFadeAlpha(0);
}

void RegisterStepView::ShowProgress(int number, bool reached) {
  if (_number) {
    _number->SetPlainText(std::to_string(number));
    _number->SetStyleColor(reached ? "on-primary" : "text-secondary");
  }
  if (auto* badge = _numberBadge ? _numberBadge->GetComponent<Image>() : nullptr)
    badge->SetStyleColor(reached ? "primary" : "surface-variant");
}

// This and `registration()` dereference the wizard directly, so they are valid only after `Bind`.
VehicleRegisterContext& RegisterStepView::context() const { return _wizard->context(); }

DatabaseModel::VehicleRegisterInfo& RegisterStepView::registration() const { return _wizard->registration(); }

void RegisterStepView::OnStepOpened(bool fromHeader) {
  // A user who tapped the header already has the step in view; opened any other way, it is
  // scrolled to.
  if (!fromHeader && _wizard) _wizard->ScrollToStep(step());
}

void RegisterStepView::Next() {
  if (!_wizard) return;
  // Some steps silence the audio at the tap, the others only once the connection check calls back,
  // so their audio plays on during the check.
  if (StopsAudioAtOnce()) _wizard->StopAudio();
  if (step() == RegisterStep::VehicleInfo) {
    TestAndFinish();
    return;
  }
  auto self = handleAs<RegisterStepView>();
  _wizard->CheckConnection([self] {
    // The step may be gone by the time the check answers, so it is looked up again.
    RegisterStepView* s = self.Get();
    if (!s || !s->_wizard) return;
    if (!s->StopsAudioAtOnce()) s->_wizard->StopAudio();
    s->TestAndFinish();
  }, true, 1);
}

void RegisterStepView::TestAndFinish() {
  // The step that follows by number: Pictures (7) leads to Flaws (8).
  Finish(static_cast<RegisterStep>(StepNumber(step()) + 1));
}

void RegisterStepView::Finish(RegisterStep next) { _wizard->GoToStep(step(), next, true); }

// --- the steps' own moments

void OwnerInfoStep::OnStepOpened(bool fromHeader) {
  RegisterStepView::OnStepOpened(fromHeader);
  VehicleRegisterContext& c = context();
  const DatabaseModel::User* user = c.accounts ? c.accounts->SignedInUser() : nullptr;
  if (!user) return;
  DatabaseModel::VehicleRegisterInfo& r = registration();
  // In this mode the staff member's own contact must not land in the registration. Without a
  // client, meaning either id is 0, the owner fields stay as they are.
  if (user->overwrite_user_info) {
    // A staff member registering for a client: the owner's contact is the client's.
    if (r.client_user_id != 0 && r.client_user.id != 0) {
      r.name = r.client_user.name;
      r.email = r.client_user.email;
      r.phone = wizard()->PhoneWithoutPrefix(r.client_user.phone);
    }
    return;
  }
  // Overwritten at each opening, so edits to these two fields do not survive reopening the step.
  // The name is left alone.
  r.email = user->email;
  r.phone = wizard()->PhoneWithoutPrefix(user->phone);
}

void FlawsStep::TestAndFinish() {
  VehicleRegisterView* w = wizard();
  const DatabaseModel::User* user = context().accounts ? context().accounts->SignedInUser() : nullptr;
  const bool panoramic = user && user->panoramic_interior;
  const bool exterior360 = user && user->exterior_360;
  // Both optional steps are shown or hidden before moving on, so the target is visible when
  // `Finish` goes there. A user with only `exterior_360` goes from step 8 straight to 10; one with
  // neither setting, or no user, ends the registration here.
  w->ShowPanoramicInteriorStep(panoramic);
  w->ShowExterior360Step(exterior360);
  if (panoramic) Finish(RegisterStep::PanoramicInterior);
  else if (exterior360) Finish(RegisterStep::Pictures360);
  else w->EndRegister();
}

void PanoramicInteriorStep::TestAndFinish() {
  DatabaseModel::VehicleRegisterInfo& r = registration();
  // Going on with Next drops any panoramic picture noted in the registration, before the next step
  // is chosen.
  r.has_panoramic_interior = false;
  r.panoramic_interior_filename.clear();
  const DatabaseModel::User* user = context().accounts ? context().accounts->SignedInUser() : nullptr;
  const bool exterior360 = user && user->exterior_360;
  wizard()->ShowExterior360Step(exterior360);
  if (exterior360) Finish(RegisterStep::Pictures360);
  else wizard()->EndRegister();
}

void Pictures360Step::OnStepOpened(bool fromHeader) {
  RegisterStepView::OnStepOpened(fromHeader);
  // The spoken guide plays when the wizard leads here, not when the user reopens the step from its
  // header.
  if (!fromHeader) wizard()->PlayAudio(static_cast<int>(VehicleRegisterManager::VehicleRegisterAudio::Fotos360));
}

void Pictures360Step::TestAndFinish() {
  InterfaceManager* nav = context().navigator;
  if (!nav) return;
  auto self = handleAs<Pictures360Step>();
  // Clearing the gallery and ending the registration both wait for the confirmation's callback;
  // until it runs, the pictures stay listed. Without a navigator to ask with, Next does nothing
  // here.
  nav->ShowConfirm("message-360-view", [self] {
    Pictures360Step* s = self.Get();
    if (!s) return;
    s->registration().exterior_360_gallery.clear();
    s->wizard()->EndRegister();
  });
}

}  // namespace varko
