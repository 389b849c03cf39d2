/*
 * Fetches the user's unfinished registrations and shows them as cells, asking again until a
 * readable list arrives. The view sends a request through its controller, tagged with the current
 * opening number, and the controller hands the number back with the reply so that the view can
 * drop stale ones. A failed request shows the connection error and is repeated after a fixed wait;
 * an unreadable reply is repeated after a growing one. A tap on a cell, the new-registration
 * button and an empty list all end in `Open`, which sets the manager's current registration and
 * switches to the wizard.
 */
#include "registration/PendingVehicleRegisterView.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "core/app/AppManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/TransformExtensions.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "registration/VehicleRegisterManager.h"

namespace varko {

namespace {

// Both kinds of retry run under this one name, so starting either can first stop the other.
const char* const ASK_TASK = "GetActiveRegistersAgain";

VehicleRegisterManager* Registrations(const Component& c) {
  AppManager* a = AppManager::GetInstance(c.runtime());
  return a ? a->Manager<VehicleRegisterManager>() : nullptr;
}

void SetLabel(Object& cell, const char* path, const std::string& text) {
  if (Object* o = cell.Find(path))
    if (auto* label = o->GetComponent<Text>()) label->SetPlainText(text);
}

}  // namespace

// --- controller

void PendingVehicleRegisterController::GetActiveRegisters(uint64_t opening) {
  VehicleRegisterManager* m = Registrations(*this);
  if (!m) return;
  auto self = handleAs<PendingVehicleRegisterController>();
  m->getAllActiveRegisters(
      [self, opening](bool ok, std::optional<DatabaseModel::VehiclesRegisterList> list) {
        PendingVehicleRegisterController* c = self.Get();
        if (PendingVehicleRegisterView* v = c ? c->view() : nullptr) v->OnList(opening, ok, list);
      },
      [self, opening](const std::string&) {
        PendingVehicleRegisterController* c = self.Get();
        if (PendingVehicleRegisterView* v = c ? c->view() : nullptr) v->OnListError(opening);
      });
}

// --- cell

const char* VehicleRegisterCell::GetStepName(int step) {
  static const char* const NAMES[] = {"vehicle-info-step", "price-simulation-step", "additional-info-step",
                                      "owner-info-step",   "contract-step",         "documents-step",
                                      "pictures-step",     "flaws-step",            "pictures-360-step"};
  // Steps count from 1 and the array from 0: step 3 reads NAMES[2], "additional-info-step". Zero,
  // negative numbers and 10 give "".
  return step >= 1 && step <= 9 ? NAMES[step - 1] : "";
}

void VehicleRegisterCell::Initialize(const DatabaseModel::VehicleRegisterInfo& registration) {
  _registration = registration;
  AppManager* a = AppManager::GetInstance(runtime());
  LocalizationManager* t = a ? a->GetLocalizationManager() : nullptr;
  // Without a localization manager the key itself is shown.
  auto translate = [t](const std::string& key) { return t ? t->GetValue(key) : key; };
  Object& cell = object();
  const char* stepName = GetStepName(registration.current_step);
  SetLabel(cell, "Top/StepText",
           translate("step") + " " + std::to_string(registration.current_step) + " - " +
               (*stepName ? translate(stepName) : std::string()));
  std::string version = registration.version_name;
  const std::string other = "Outra Versão";
  // Each search starts again from the front, so every occurrence goes, including one formed when
  // an erase joins the text around it. The string shrinks each time, so the loop ends.
  for (size_t at = version.find(other); at != std::string::npos; at = version.find(other)) version.erase(at, other.size());
  SetLabel(cell, "Info/VehicleText", registration.brand_name + " " + registration.model_name + " " + version);
  if (!registration.value.empty()) {
    // The integer part, read the same way on every device.
    long long value = 0;
    const std::string& text = registration.value;
    // Reading stops at the first character that is not a digit: "45900.50" gives 45900. Text that
    // does not start with a number is an error and leaves the label as it was.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end != text.data() && t)
      SetLabel(cell, "Info/ValueText", t->FixCountryCurrency(static_cast<std::int64_t>(value)));
  }
  std::string plate = registration.plate;
  // Taken as unsigned char because `std::toupper` is undefined for negative values, which a plain
  // char can hold.
  std::transform(plate.begin(), plate.end(), plate.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  SetLabel(cell, "Info/PlateText", plate);
  if (Object* tap = cell.Find("Button"))
    if (auto* button = tap->GetComponent<Button>()) {
      // The cell may be initialized again; without this a tap would open the registration once for
      // each time.
      button->onClick.RemoveAllListeners();
      auto self = handleAs<VehicleRegisterCell>();
      button->onClick.AddListener([self] {
        VehicleRegisterCell* c = self.Get();
        if (!c) return;
        // The cell keeps no pointer to its screen: it climbs from its parent to the nearest object
        // that has the view.
        for (Object* o = c->object().parent(); o; o = o->parent())
          if (auto* view = o->GetComponent<PendingVehicleRegisterView>()) {
            view->Open(c->_registration);
            return;
          }
      });
    }
}

// --- screen

void PendingVehicleRegisterView::OnInit() {
  _content = FindChildObject("ScrollView/Viewport/Content");
  _connectionErrorWindow = FindChildObject("ConnectionErrorWindow");
  auto self = handleAs<PendingVehicleRegisterView>();
  if (auto* button = FindChild<Button>("NewRegisterButton"))
    button->onClick.AddListener([self] {
      if (PendingVehicleRegisterView* v = self.Get()) v->Open(std::nullopt);
    });
  if (auto* ok = FindChild<Button>("ConnectionErrorWindow/Window/OkButton"))
    ok->onClick.AddListener([self] {
      // The retry already runs every second; the overlay shows until its next reply.
      if (PendingVehicleRegisterView* v = self.Get()) {
        v->interfaceManager()->SetLoading(true, "", false);
        v->_loadingShownByRequest = true;
      }
    });
}

void PendingVehicleRegisterView::OnOpened() {
  // Raised on opening and on closing, so no reply outlives its opening. The first opening is 1,
  // closing makes it 2 and reopening 3; a late reply tagged 1 is then ignored.
  ++_opening;
  _unreadableBackoff.Reset();
  ShowConnectionError(false);
  GetActiveRegisters(true);
}

void PendingVehicleRegisterView::OnClosed() {
  ++_opening;
  StopAllCoroutines();
  // The overlay is taken down only if this screen put it up, so one shown by another screen is
  // left alone.
  if (_loadingShownByRequest) interfaceManager()->SetLoading(false);
  _loadingShownByRequest = false;
  RemoveCells();
}

void PendingVehicleRegisterView::GetActiveRegisters(bool callLoading) {
  if (callLoading) {
    interfaceManager()->SetLoading(true, "loading", true);
    _loadingShownByRequest = true;
  }
  controller()->GetActiveRegisters(_opening);
}

void PendingVehicleRegisterView::OnList(uint64_t opening, bool ok,
                                        const std::optional<DatabaseModel::VehiclesRegisterList>& list) {
  if (opening != _opening || !object().activeInHierarchy()) return;
  if (!ok) {
    // A reply that cannot be read: asked again with the overlay, after a growing wait.
    StopCoroutine(ASK_TASK);
    // Replaces a waiting retry instead of adding one, so there is at most one pending. The overlay
    // stays up during this wait.
    StartCoroutine(ASK_TASK, AskAgain(_unreadableBackoff.Next(), true));
    return;
  }
  _unreadableBackoff.Reset();
  ShowConnectionError(false);
  // A good reply without a list counts as an empty one and leads on to a new registration.
  Initialize(list ? *list : DatabaseModel::VehiclesRegisterList{});
}

void PendingVehicleRegisterView::OnListError(uint64_t opening) {
  if (opening != _opening || !object().activeInHierarchy()) return;
  if (_loadingShownByRequest) interfaceManager()->SetLoading(false);
  _loadingShownByRequest = false;
  ShowConnectionError(true);
  // Connection failures wait a fixed time and leave the growing wait for unreadable replies
  // untouched.
  StopCoroutine(ASK_TASK);
  StartCoroutine(ASK_TASK, AskAgain(RETRY_SECONDS, false));
}

// Sends the request with the opening number current after the wait. Closing the screen stops all
// coroutines, so a retry does not carry over into a later opening.
Task PendingVehicleRegisterView::AskAgain(double seconds, bool callLoading) {
  if (!callLoading && _loadingShownByRequest) {
    interfaceManager()->SetLoading(false);
    _loadingShownByRequest = false;
  }
  co_await WaitForSeconds(seconds);
  GetActiveRegisters(callLoading);
}

void PendingVehicleRegisterView::Initialize(const DatabaseModel::VehiclesRegisterList& list) {
  interfaceManager()->SetLoading(false);
  _loadingShownByRequest = false;
  ShowConnectionError(false);
  _list = list;
  // Old cells go first, so a second list replaces the first instead of being added below it.
  RemoveCells();
  if (list.results.empty()) {
    Open(std::nullopt);
    return;
  }
  // One cell a registration, in the order received; a registration listed twice shows once.
  std::set<int> shown;
  for (const auto& registration : list.results) {
    // An id of 0 does not identify a registration, so those are never treated as duplicates: ids
    // 7, 0, 7, 0 give three cells.
    if (registration.id != 0 && !shown.insert(registration.id).second) continue;
    Object* cell = _content ? runtime().InstantiateTemplate("UI/VehicleRegisterCell", _content) : nullptr;
    if (auto* c = cell ? cell->GetComponent<VehicleRegisterCell>() : nullptr) c->Initialize(registration);
  }
}

void PendingVehicleRegisterView::Open(const std::optional<DatabaseModel::VehicleRegisterInfo>& registration) {
  // Set before the screen switch, so the wizard opens with the right registration in place. None
  // resets it to an empty one, clearing whatever was current before.
  if (VehicleRegisterManager* m = Registrations(*this))
    m->CurrentRegister = registration ? *registration : DatabaseModel::VehicleRegisterInfo();
  interfaceManager()->SetInterface("VehicleRegister", false, true);
}

void PendingVehicleRegisterView::ShowConnectionError(bool shown) {
  if (_connectionErrorWindow) _connectionErrorWindow->SetActive(shown);
}

void PendingVehicleRegisterView::RemoveCells() { TransformExtensions::RemoveChilds(_content); }

}  // namespace varko
