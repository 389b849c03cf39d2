/*
 * Runs the vehicle page from opening to closing. `GetVehicle` requests the record, its reply
 * clears the old content and calls `Initialize`, and the loading screen goes once the three item
 * lists have answered. `_session` is raised on opening and on closing, and replies carry the value
 * they started with, so those of an earlier opening are dropped. Paging extends the list shared
 * with the search screen; page ids still in flight are handed back on closing. Retries wait in
 * coroutines, which `OnClosed` stops.
 */
#include "vehicle/page/BuyerVehicleView.h"

#include <algorithm>
#include <utility>

#include "core/app/Country.h"
#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/Contracts.h"
#include "core/net/VehicleManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/ForceScreenOrientation.h"
#include "core/ui/InterfaceManager.h"
#include "core/text/TextConverter.h"
#include "core/ui/widgets/StateControl.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UiSystem.h"
#include "vehicle/page/VehiclePageText.h"
#include "vehicle/page/VehiclePaging.h"
#include "vehicle/viewers/TextureImage.h"
#include "vehicle/viewers/Vehicle360Control.h"
#include "vehicle/viewers/VehicleFlawsControl.h"
#include "vehicle/viewers/VehiclePicturesControl.h"
#include "vehicle/widgets/InspectionDetailsControl.h"
#include "vehicle/widgets/VehicleItemCell.h"

namespace varko {

namespace {

constexpr const char* CONTAINER = "ScrollView/Viewport/Content/Container/";
// One bit per item list, so that answers can be gathered in any order; together they make 1 | 2 |
// 4 = 7.
constexpr int SECURITY = 1, COMFORT = 2, TECHNOLOGY = 4, ALL_ITEMS = SECURITY | COMFORT | TECHNOLOGY;

// A null object gives a null component, so an element absent from the scene ends as a null pointer
// that the users of the part test for.
template <class T>
T* ComponentAt(Object* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

Object* BuyerVehicleView::Container(const char* path) const {
  return FindChildObject(std::string(CONTAINER) + path);
}

Text* BuyerVehicleView::ContainerText(const char* path) const { return ComponentAt<Text>(Container(path)); }

// Looks inside the scrolled container first and then from the page's root, so "Info1/..." and
// "TopBar/..." both work. A path present in both places means the one in the container; one found
// in neither is ignored.
void BuyerVehicleView::Show(const char* path, bool on) {
  Object* o = Container(path);
  if (!o) o = FindChildObject(path);
  if (o) o->SetActive(on);
}

// Falls back to the key itself when there is no localization manager.
std::string BuyerVehicleView::Translate(const std::string& key) const {
  LocalizationManager* l = localizationManager();
  return l ? l->GetValue(key) : key;
}

bool BuyerVehicleView::IsBrazil() const {
  return CurrentCountry(runtime()) == DatabaseModel::CountryCode::BR;
}

// Takes the record as an argument because `GetVehicle` has to ask about a new record before it
// becomes `vehicleDetails`. False when nobody is signed in.
bool BuyerVehicleView::IsOwner(const DatabaseModel::VehicleDetails& vehicle) const {
  AppManager* a = app();
  AccountsContract* accounts = a ? a->Get<AccountsContract>() : nullptr;
  return accounts && accounts->HasUser() && accounts->UserId() == vehicle.app_user_id;
}

// The flag is not a counter: however many times this is called, one `HideLoading` ends it.
void BuyerVehicleView::ShowLoading(const std::string& key, bool opaque) {
  if (InterfaceManager* im = interfaceManager()) im->SetLoading(true, key, opaque);
  _loadingShown = true;
}

// Does nothing unless this page raised the loading screen, so closing the page does not take down
// one that was shown from elsewhere.
void BuyerVehicleView::HideLoading() {
  if (!_loadingShown) return;
  _loadingShown = false;
  if (InterfaceManager* im = interfaceManager()) im->SetLoading(false);
}

void BuyerVehicleView::Toast(const std::string& text, bool longDuration) {
  ::varko::Toast::Show(runtime(), text, longDuration);
}

// The parts must be found before the handlers are attached, because the scroll listener is put on
// `_scroll`.
void BuyerVehicleView::OnInit() {
  controller()->Init();
  FindParts();
  loadingMoreVehicles = false;
  AttachHandlers();
}

// Any of these may end up null, and the code that uses them checks for it.
void BuyerVehicleView::FindParts() {
  _scroll = FindChild<ScrollRect>("ScrollView");
  _content = FindChildObject("ScrollView/Viewport/Content");
  _container = FindChildObject("ScrollView/Viewport/Content/Container");
  _favoriteButton = ComponentAt<Button>(Container("Info1/ActionButtons/FavoriteButton"));
  _securityCell = ComponentAt<VehicleItemCell>(Container("VehicleItems/SecurityItemCell"));
  _comfortCell = ComponentAt<VehicleItemCell>(Container("VehicleItems/ComfortItemCell"));
  _technologyCell = ComponentAt<VehicleItemCell>(Container("VehicleItems/TechnologyItemCell"));
  _inspection = ComponentAt<InspectionDetailsControl>(Container("InspectionObject/InspectionDetails"));
  _topGallery = ComponentAt<Vehicle360Control>(Container("TopGallery"));
  _pictures = ComponentAt<VehiclePicturesControl>(Container("MorePictures"));
  _flaws = ComponentAt<VehicleFlawsControl>(Container("Flaws"));
  _reportInput = FindChild<InputField>("ReportWindow/Window/ReportInputField");
}

// Runs once from `OnInit`, so these listeners stay for the view's life and act on whichever
// vehicle is current. The favorite button is left out: `Initialize` attaches its handler anew for
// each vehicle.
void BuyerVehicleView::AttachHandlers() {
  auto on = [](Object* o, std::function<void()> action) {
    if (Button* b = ComponentAt<Button>(o)) b->onClick.AddListener(std::move(action));
  };
  on(FindChildObject("TopBar/BackButton"), [this] { Back(); });
  on(FindChildObject("TopBar/LogoButton"), [this] {
    if (InterfaceManager* im = interfaceManager()) im->SetInterface(HomeContract::SCREEN);
  });
  on(FindChildObject("TopBar/ShareButton"), [this] { Share(); });
  on(FindChildObject("SubBottomBar/ChatButton"), [this] { OpenChat(); });
  on(FindChildObject("SubBottomBar/ButtonsContainer/PreviousButton"), [this] { Previous(); });
  on(FindChildObject("SubBottomBar/ButtonsContainer/NextButton"), [this] { Next(); });
  on(Container("Info1/ActionButtons/ReportButton"), [this] { ShowReportWindow(); });
  on(FindChildObject("ReportWindow/Window/ButtonContainer/SendButton"), [this] { SendReport(); });
  on(FindChildObject("ReportWindow/Window/ButtonContainer/CancelButton"), [this] { CancelReport(); });
  on(Container("Info1/AddWarrantyHelpButton"), [this] { ShowWarrantyWindow(true); });
  on(Container("Info1/WarrantyHelpButton"), [this] { ShowWarrantyWindow(true); });
  on(FindChildObject("WarrantyWindow/Window/OkButton"), [this] { ShowWarrantyWindow(false); });
  on(FindChildObject("WarrantyWindow/Window/PaventoButton"), [this] { OpenWarrantyPartner(); });
  on(Container("EditOptions/Exterior360/EditButton"), [this] { RedoExterior360(); });
  on(Container("EditOptions/PanoramicInterior/EditButton"), [this] { RedoPanoramicInterior(); });
  // Leaving full screen hides the parts and then their parent, drops the pictures through
  // `ImageViewClose`, and turns the screen back to portrait with a loading screen over the turn.
  on(FindChildObject("FullscreenView/CloseButton"), [this] {
    for (const char* p : {"FullscreenView/Interior", "FullscreenView/Exterior", "FullscreenView/Picture",
                          "FullscreenView/NextButton", "FullscreenView/PreviousButton", "FullscreenView"})
      Show(p, false);
    ImageViewClose();
    ForceScreenOrientation::SetScreenOrientation(runtime(), ScreenOrientation::Portrait);
    StartCoroutine(WaitForOrientationChange());
  });
  on(FindChildObject("ImageView/CloseButton"), [this] { ImageViewClose(); });
  if (_scroll) _scroll->onValueChanged.AddListener([this](Vec2 position) { OnScroll(position.y); });
}

void BuyerVehicleView::OnOpened() {
  _open = true;
  // Must come before `GetVehicle`, which captures the session; with the old number its reply would
  // be taken for one from an earlier opening.
  ++_session;
  _ready = false;
  ForceScreenOrientation::SetScreenOrientation(runtime(), ScreenOrientation::Portrait);
  if (InterfaceManager* im = interfaceManager()) im->DestroyConnectionError();
  GetVehicle(true);
  if (_content) _content->rect().anchoredPosition = {0, 0};
  Show("ReportWindow", false);
  Show("WarrantyWindow", false);
}

// Ends everything the opening started. Raising the session makes replies still on their way count
// as outdated, including those for more vehicles.
void BuyerVehicleView::OnClosed() {
  _open = false;
  ++_session;
  if (runtime().device().screenOrientation() != ScreenOrientation::Portrait)
    ForceScreenOrientation::SetScreenOrientation(runtime(), ScreenOrientation::Portrait);
  // Comes before the ids are given back: a waiting page retry would otherwise request ids that are
  // in the pending list again.
  StopAllCoroutines();
  GiveBackPage();
  HideLoading();
  ResetComponents();
}

// Has three ends: a reply, a connection failure, or an id unknown to the server. Retries pass
// false for `callLoading`, so the opaque loading screen does not come back while the page keeps
// trying.
void BuyerVehicleView::GetVehicle(bool callLoading) {
  if (callLoading) ShowLoading("loading-vehicle", true);
  const int session = _session;
  auto self = handleAs<BuyerVehicleView>();
  controller()->getVehicleInfo(
      vehicleId,
      [self, session](bool ok, std::optional<DatabaseModel::VehicleDetails> record) {
        BuyerVehicleView* v = self.Get();
        if (!v || !v->Current(session)) return;
        if (!ok || !record) {
          // An unreadable reply: asked again after a growing pause, the user free to leave.
          v->StartCoroutine(v->WaitToGetVehicle(v->_unreadableRetry.Next()));
          return;
        }
        v->_unreadableRetry.Reset();
        // The previous vehicle is cleared only now that a readable record is here, not when the
        // request is sent.
        v->ResetComponents();
        ForceScreenOrientation::SetScreenOrientation(v->runtime(), ScreenOrientation::Portrait);
        if (InterfaceManager* im = v->interfaceManager()) im->DestroyConnectionError();
        // A record not released for the site is still shown to its owner; anyone else is sent back
        // with a message.
        if (!record->exibir_site && !v->IsOwner(*record)) {
          v->HideLoading();
          if (InterfaceManager* im = v->interfaceManager()) im->SetPreviousInterface();
          v->Toast(v->Translate("vehicle-not-available"), true);
          return;
        }
        // Needed even if loading was shown at the start, since a retry runs without it. It stays
        // up until `VehicleItensLoaded`.
        v->ShowLoading("loading-vehicle", true);
        v->Initialize(std::move(*record));
      },
      [self, session, callLoading](const std::string&) {
        BuyerVehicleView* v = self.Get();
        if (!v || !v->Current(session)) return;
        // A failed connection is tried again after a fixed pause, unlike an unreadable reply,
        // whose pause grows.
        v->StartCoroutine(v->WaitToGetVehicle(RETRY_SECONDS));
        if (callLoading) v->HideLoading();
        if (InterfaceManager* im = v->interfaceManager()) im->ShowConnectionError();
      },
      [self, session] {
        // An id the server does not know: nothing to show, so back to where the user was.
        BuyerVehicleView* v = self.Get();
        if (!v || !v->Current(session)) return;
        v->HideLoading();
        if (InterfaceManager* im = v->interfaceManager()) im->SetPreviousInterface();
        v->Toast(v->Translate("vehicle-not-available"), true);
      });
}

// Loading is hidden for the pause, so the user can leave meanwhile. Closing the page stops this
// coroutine and with it the next attempt.
Task BuyerVehicleView::WaitToGetVehicle(double seconds) {
  HideLoading();
  ForceScreenOrientation::SetScreenOrientation(runtime(), ScreenOrientation::Portrait);
  co_await WaitForSeconds(seconds);
  GetVehicle(false);
}

// Covers the page for a fixed time while the screen turns. If closing the page stops the wait,
// `OnClosed` hides the loading screen itself.
Task BuyerVehicleView::WaitForOrientationChange() {
  ShowLoading("loading", true);
  co_await WaitForSeconds(ORIENTATION_WAIT_SECONDS);
  HideLoading();
}

// Called for each vehicle shown. It takes the next page of ids when the position calls for it,
// then sets the bottom bar to suit the position.
void BuyerVehicleView::PagingStep() {
  if (vehicleList && vehicle_ids &&
      VehiclePaging::ShouldLoadMore(needToLoadMoreVehicles, currentVehiclePos, vehicleList->results.size(), *vehicle_ids,
                                    loadingMoreVehicles)) {
    DatabaseModel::ObjectList page = VehiclePaging::TakePage(*vehicle_ids);
    // The ids and the list they came from are remembered until the page has loaded, so that
    // `GiveBackPage` can return them if the user leaves first.
    _pageIds = page.int_values;
    _pageIdsFrom = vehicle_ids;
    loadingMoreVehicles = true;
    _pageRetry.Reset();
    LoadMoreVehicles(std::move(page));
  }
  Object* bar = FindChildObject("SubBottomBar");
  Object* buttons = FindChildObject("SubBottomBar/ButtonsContainer");
  // A position of -2 hides the whole bar; -1 keeps the bar but hides the paging buttons; 0 and
  // above shows both.
  if (bar) bar->SetActive(currentVehiclePos != -2);
  if (buttons) buttons->SetActive(currentVehiclePos >= 0);
}

// The reply adds to the list captured here, so the entries reach the list the request was made
// for. The ids are kept along with it for a possible retry.
void BuyerVehicleView::LoadMoreVehicles(DatabaseModel::ObjectList ids) {
  const int session = _session;
  auto self = handleAs<BuyerVehicleView>();
  auto list = vehicleList;
  controller()->getVehicleList(
      [self, session, list, ids](bool ok, std::optional<DatabaseModel::VehiclesList> page) {
        BuyerVehicleView* v = self.Get();
        // A closed page gave its ids back to the list when it closed: its late reply adds nothing.
        if (!v || !v->Current(session)) return;
        // `loadingMoreVehicles` stays true through the pause, which tells the next `PagingStep`
        // that a page is still being fetched.
        if (!ok || !page) {
          v->StartCoroutine(v->WaitToLoadMoreVehicles(ids, v->_pageRetry.Next()));
          return;
        }
        // The list is the list screen's own: it grows there too.
        if (list)
          for (auto& entry : page->results) list->results.push_back(std::move(entry));
        // These ids are now spent. Left in place, they would be given back on closing and their
        // vehicles would be loaded twice.
        v->_pageIds.clear();
        v->_pageIdsFrom.reset();
        v->loadingMoreVehicles = false;
      },
      ids);
}

// Puts the ids of an unfinished page back in front of those still pending, in their own order:
// with 5, 6 taken and 7, 8 pending the list becomes 5, 6, 7, 8. With no page in flight nothing is
// inserted.
void BuyerVehicleView::GiveBackPage() {
  if (_pageIdsFrom && !_pageIds.empty()) {
    auto& pending = _pageIdsFrom->int_values;
    pending.insert(pending.begin(), _pageIds.begin(), _pageIds.end());
  }
  _pageIds.clear();
  _pageIdsFrom.reset();
  loadingMoreVehicles = false;
}

// The ids are taken by value because the coroutine goes on after its caller has returned.
Task BuyerVehicleView::WaitToLoadMoreVehicles(DatabaseModel::ObjectList ids, double seconds) {
  co_await WaitForSeconds(seconds);
  LoadMoreVehicles(std::move(ids));
}

// The check for an empty list protects the index below. `vehicleId` has to be set before
// `GetVehicle`, which reads it for the request.
void BuyerVehicleView::Previous() {
  if (!vehicleList || vehicleList->results.empty()) return;
  currentVehiclePos = VehiclePaging::Previous(currentVehiclePos, vehicleList->results.size());
  vehicleId = vehicleList->results[static_cast<size_t>(currentVehiclePos)].id;
  GetVehicle(true);
}

void BuyerVehicleView::Next() {
  if (!vehicleList || vehicleList->results.empty()) return;
  currentVehiclePos = VehiclePaging::Next(currentVehiclePos, vehicleList->results.size());
  vehicleId = vehicleList->results[static_cast<size_t>(currentVehiclePos)].id;
  GetVehicle(true);
}

void BuyerVehicleView::Back() {
  // The search result screen shares `vehicleList` and `vehicle_ids` with the page, so it already
  // holds the entries fetched while paging.
  InterfaceManager* im = interfaceManager();
  if (!im) return;
  // The page takes its own entry out of the history as it closes, so a later back from the
  // screen it returns to goes where that screen came from, never to this closed page.
  const auto& history = im->history();
  if (!history.empty() && history.back().name == SCREEN) im->RemoveHistoricLastOne();
  // Without a known previous screen the user goes to the home screen.
  im->SetInterface(previousInterface.empty() ? std::string(HomeContract::SCREEN) : previousInterface, false, false);
}

// Fills the page from a new record. `vehicleDetails` is replaced before anything is filled,
// because the helpers read it rather than take an argument. The item lists are requested last, and
// their answers end the loading.
void BuyerVehicleView::Initialize(DatabaseModel::VehicleDetails vehicle) {
  PagingStep();
  // This runs again for every vehicle paged to. Without the removal the handlers would pile up,
  // and on the third vehicle one tap would call `FavoriteClicked` three times.
  if (_favoriteButton) _favoriteButton->onClick.RemoveAllListeners();
  vehicleDetails = std::move(vehicle);
  const int screenHeight = static_cast<int>(UiSystem::Of(runtime()).screenSize().y);
  const std::string& imageHost = AppContext::Of(runtime()).imageHost;
  // Both sets of links are generated before the viewers below are given the record, so that they
  // receive it with its links filled in.
  vehicleDetails.Generate360Links(imageHost, screenHeight);
  vehicleDetails.GenerateGalleryLinks(imageHost, screenHeight);
  if (_topGallery) _topGallery->Initialize(vehicleDetails);
  if (_pictures) _pictures->Initialize(vehicleDetails);
  CheckChatThumb();
  if (!IsBrazil()) Show("InspectionObject/Warning/InfoText", false);
  ShowOwnerOptions();
  // Has to follow `ShowOwnerOptions`, which turns the chat button on for anyone but the owner; in
  // the other order a sold vehicle would get its chat button back.
  const bool sold = vehicleDetails.situacao_id == SOLD;
  Show("TopGallery/SoldMessage", sold);
  if (sold) Show("SubBottomBar/ChatButton", false);
  FillTexts();
  FillExtraInfo();
  FillSeals();
  Show("Info1/ActionButtons/FavoriteButton", true);
  AppManager* a = app();
  AccountsContract* accounts = a ? a->Get<AccountsContract>() : nullptr;
  // With nobody signed in the off image is shown, whatever the record's flag says.
  if (accounts && accounts->HasUser()) {
    SwitchFavorite();
  } else {
    Show("Info1/ActionButtons/FavoriteButton/OffImage", true);
    Show("Info1/ActionButtons/FavoriteButton/OnImage", false);
  }
  if (_favoriteButton) _favoriteButton->onClick.AddListener([this] { FavoriteClicked(); });
  FillInspection();
  if (_flaws) {
    if (vehicleDetails.avarias.empty()) _flaws->InitializeWithoutFlaws();
    else _flaws->Initialize(vehicleDetails.avarias, vehicleDetails.id);
  }
  Show("TopBar/ShareButton", !vehicleDetails.deeplink.empty());
  CheckAndGetVehicleItens();
}

// Owner and visitor see opposite things: a visitor gets the chat button and no edit options, the
// owner the reverse. Each branch sets both, since the previous vehicle may have left them the
// other way.
void BuyerVehicleView::ShowOwnerOptions() {
  AppManager* a = app();
  AccountsContract* accounts = a ? a->Get<AccountsContract>() : nullptr;
  if (!IsOwner(vehicleDetails)) {
    Show("SubBottomBar/ChatButton", true);
    Show("EditOptions", false);
    return;
  }
  const DatabaseModel::User* user = accounts ? accounts->SignedInUser() : nullptr;
  const bool exteriorAllowed = user && user->exterior_360;
  const bool interiorAllowed = user && user->panoramic_interior;
  Show("SubBottomBar/ChatButton", false);
  Show("EditOptions", true);
  const bool processing = vehicleDetails.processing_360;
  // The exterior can be edited only if it is not being processed, the user has the right to it and
  // the vehicle has no exterior view yet. During processing the message takes the button's place
  // and the block stays visible.
  const bool exteriorEdit = !processing && exteriorAllowed && !vehicleDetails.has_externo_360;
  Show("EditOptions/Exterior360/ProcessingMessage", processing);
  Show("EditOptions/Exterior360/EditButton", exteriorEdit);
  Show("EditOptions/Exterior360", processing || exteriorEdit);
  Show("EditOptions/PanoramicInterior", interiorAllowed);
  // Hides the frame when it would be empty, for example for an owner whose vehicle already has its
  // exterior view and who may not edit the interior.
  if (!processing && !exteriorEdit && !interiorAllowed) Show("EditOptions", false);
}

// Price, model and brand are written directly and keep their place. The other lines go through
// `SetInfoField`, which hides those without a value.
void BuyerVehicleView::FillTexts() {
  const DatabaseModel::VehicleDetails& v = vehicleDetails;
  if (Text* t = ContainerText("Info1/ValueText")) {
    LocalizationManager* l = localizationManager();
    t->SetPlainText(VehiclePageText::PriceText(l, v.valor));
  }
  if (Text* t = ContainerText("Info1/ModelText")) t->SetPlainText(VehiclePageText::ModelText(v));
  if (Text* t = ContainerText("Info1/BrandText")) t->SetPlainText(TextConverter::ToUpper(v.marca));
  SetInfoField(ContainerText("Info4/MotorText"), VehiclePageText::EngineText(v.motor, v.cavalos_potencia));
  SetInfoField(ContainerText("Info3/FuelText"), v.combustivel);
  SetInfoField(ContainerText("Info3/GearboxText"), v.cambio);
  SetInfoField(ContainerText("Info2/ColorText"), v.cor_externa);
  SetInfoField(ContainerText("Info2/YearText"), VehiclePageText::YearText(v.ano_fabricacao, v.ano_modelo));
  SetInfoField(ContainerText("Info4/KmText"), VehiclePageText::MileageText(v.quilometragem));
}

// An empty value hides the whole line, icon included. If the parent's name does not end in "Chip",
// only the label is switched, so that a parent shared with other elements is left alone.
void BuyerVehicleView::SetInfoField(Text* field, const std::string& value) {
  if (!field) return;
  // A data line is a chip: the label's parent holds its icon and background.
  Object* chip = field->object().parent() && field->object().parent()->name().ends_with("Chip")
                     ? field->object().parent()
                     : &field->object();
  // Also turns the line back on when an earlier vehicle without this value had hidden it.
  chip->SetActive(!value.empty());
  if (!value.empty()) field->SetPlainText(value);
}

void BuyerVehicleView::FillExtraInfo() {
  const std::string& html = vehicleDetails.informacao_veiculo;
  if (!VehiclePageText::HasExtraInfo(html)) {
    Show("ExtraInfo", false);
    return;
  }
  Show("ExtraInfo", true);
  // The server's markup never reaches the label: it is stripped, and the rest is shown verbatim.
  if (Text* t = ContainerText("ExtraInfo/InfoText")) t->SetPlainText(VehiclePageText::ExtraInfoText(html));
}

// The factory seal depends on the record alone. The other seal and the two help buttons are for
// Brazil, where exactly one of the buttons shows: the plain one with the warranty, the "Add" one
// without it.
void BuyerVehicleView::FillSeals() {
  Show("TopGallery/SealContainer/FactoryWarranted", vehicleDetails.garantia);
  if (IsBrazil()) {
    const bool warranted = vehicleDetails.garantia_varko;
    Show("TopGallery/SealContainer/Warranted", warranted);
    Show("Info1/WarrantyHelpButton", warranted);
    Show("Info1/AddWarrantyHelpButton", !warranted);
  } else {
    Show("TopGallery/SealContainer/Warranted", false);
    Show("Info1/WarrantyHelpButton", false);
    Show("Info1/AddWarrantyHelpButton", false);
  }
}

void BuyerVehicleView::FillInspection() {
  if (!vehicleDetails.inspecionado) {
    Show("InspectionObject", false);
    return;
  }
  Show("InspectionObject", true);
  // Overwrites the record's own date with its display form, so this should run once per record, as
  // it does from `Initialize`.
  vehicleDetails.data_inspecao = VehiclePageText::InspectionDate(vehicleDetails.data_inspecao);
  if (Text* t = ContainerText("InspectionObject/Warning/DateText"))
    t->SetPlainText(Translate("inspection-date") + " " + vehicleDetails.data_inspecao);
  const int session = _session, forVehicle = vehicleId;
  auto self = handleAs<BuyerVehicleView>();
  controller()->getVehicleInspectionDetails(vehicleId, [self, session, forVehicle](DatabaseModel::VehicleInspection inspection) {
    BuyerVehicleView* v = self.Get();
    // The session alone is not enough: paging changes the vehicle within one session, so the id is
    // compared too.
    if (!v || !v->Current(session) || v->vehicleDetails.id != forVehicle) return;
    v->vehicleDetails.inspection = inspection;
    if (v->_inspection) v->_inspection->Initialize(inspection);
  });
}

// Sends one request per category. The counters are reset before the first one, so that answers for
// the previous vehicle do not count toward this one.
void BuyerVehicleView::CheckAndGetVehicleItens() {
  _itemsAnswered = 0;
  _itemsFound = 0;
  const int session = _session, forVehicle = vehicleId;
  auto self = handleAs<BuyerVehicleView>();
  using Category = DatabaseModel::SearchCategoryType;
  const std::pair<Category, int> kinds[] = {{Category::Security, SECURITY}, {Category::Comfort, COMFORT},
                                            {Category::Technology, TECHNOLOGY}};
  for (const auto& [category, bit] : kinds) {
    const int kind = bit;
    controller()->getVehicleItemsInfo(vehicleId, category, [self, kind, forVehicle, session](std::optional<DatabaseModel::ObjectList> list) {
      if (BuyerVehicleView* v = self.Get()) v->ItemListAnswered(kind, std::move(list), forVehicle, session);
    });
  }
}

// Gathers the three answers in whatever order they come. Security and then technology make 1 | 4 =
// 5; comfort adds 2, reaching 7, and the page is finished. If no list had entries, `_itemsFound`
// is still 0 and the whole section hides.
void BuyerVehicleView::ItemListAnswered(int kind, std::optional<DatabaseModel::ObjectList> list, int forVehicle,
                                        int session) {
  // Drops answers from another session, for another vehicle, or for a kind already counted.
  if (!Current(session) || vehicleDetails.id != forVehicle || (_itemsAnswered & kind)) return;
  DatabaseModel::ObjectList* slot = kind == SECURITY ? &vehicleDetails.security
                                    : kind == COMFORT ? &vehicleDetails.comfort
                                                      : &vehicleDetails.technology;
  VehicleItemCell* cell = kind == SECURITY ? _securityCell : kind == COMFORT ? _comfortCell : _technologyCell;
  // A failed or unreadable list counts as an empty one: its cell hides.
  if (list && !list->values.empty()) {
    *slot = std::move(*list);
    if (cell) cell->Initialize(*slot);
    _itemsFound |= kind;
  } else {
    *slot = DatabaseModel::ObjectList{};
    if (cell) cell->object().SetActive(false);
  }
  // Set for empty and failed lists too; otherwise one failure would keep the loading screen up.
  _itemsAnswered |= kind;
  if (_itemsAnswered == ALL_ITEMS) VehicleItensLoaded(_itemsFound == 0);
}

// The end of loading a vehicle: takes down the screen that `GetVehicle` raised and marks the page
// ready.
void BuyerVehicleView::VehicleItensLoaded(bool hideParentCell) {
  Show("VehicleItems", !hideParentCell);
  HideLoading();
  _ready = true;
}

// Fetches the chat picture ahead of need, and only if `CheckFile` does not report it as present.
// Vehicles without a gallery are skipped.
void BuyerVehicleView::CheckChatThumb() {
  if (!vehicleDetails.galeria || vehicleDetails.galeria->empty()) return;
  vehicleDetails.GenerateThumbChat(AppContext::Of(runtime()).imageHost);
  AppManager* a = app();
  VehicleManager* vm = a ? a->GetVehicleManager() : nullptr;
  if (!vm || vehicleDetails.thumb_chat.empty()) return;
  using Kind = VehicleManager::VehicleImageType;
  if (!vm->CheckFile(Kind::CHAT, vehicleDetails.id, vehicleDetails.thumb_chat))
    vm->SetVehicleImageToDownload(Kind::CHAT, vehicleDetails.id, vehicleDetails.thumb_chat, "", {}, {});
}

// Used when closing either the single picture or the full-screen view. The shown picture is
// cleared before the pictures and flaw textures are dropped, so it does not go on showing one of
// them.
void BuyerVehicleView::ImageViewClose() {
  Show("ImageView", false);
  if (Object* picture = FindChildObject("ImageView/View/Picture")) TextureImage::Of(*picture).Clear();
  if (_pictures) _pictures->DestroyPictures(false);
  if (_flaws) _flaws->DestroyFlawTextures(false);
}

// Starts loading the pictures once the position falls below 0.97, unless they are loaded or
// loading. If the small pictures are not there yet, it only leaves a request in
// `needToLoadPictures`.
void BuyerVehicleView::OnScroll(float verticalPosition) {
  if (!_pictures || verticalPosition >= 0.97f || _pictures->picturesLoaded || _pictures->loadingPictures) return;
  if (_pictures->smallPicturesLoaded) _pictures->InitializePicturesOnBackground();
  else _pictures->needToLoadPictures = true;
}

// Checks every frame whether the full-screen views can be loaded. They wait for the normal
// exterior, interior and small pictures, so what the page shows first has priority. The loading
// flags keep the following frames from starting the same load again.
void BuyerVehicleView::Update() {
  if (!_open || !_topGallery || !_pictures) return;
  if (!_topGallery->exteriorLoaded || !_topGallery->interiorLoaded || !_pictures->smallPicturesLoaded) return;
  if (vehicleDetails.has_externo_360 && !_topGallery->fullExteriorLoaded && !_topGallery->loadingFullExterior)
    _topGallery->InitializeFullscreenExteriorOnBackground();
  if (vehicleDetails.has_interno_360 && !_topGallery->fullInteriorLoaded && !_topGallery->loadingFullInterior)
    _topGallery->InitializeFullscreenInteriorOnBackground();
}

// Returns the page to its empty state, both before a new record is filled in and on closing.
// Memory is cleaned after the cells and viewers have been cleared, when they have let go of their
// content.
void BuyerVehicleView::ResetComponents() {
  _ready = false;
  if (auto* state = ComponentAt<StateControl>(Container("GalleryStateControl"))) state->SetState(0);
  for (VehicleItemCell* cell : {_securityCell, _comfortCell, _technologyCell})
    if (cell) cell->Clear();
  if (_content) _content->rect().anchoredPosition = {0, 0};
  if (_topGallery) _topGallery->Clear();
  if (_pictures) _pictures->Clear();
  if (_flaws) _flaws->Clear();
  ContentManager::CleanMemory(runtime());
  Show("FullscreenView", false);
  Show("ImageView", false);
  Show("WarrantyWindow", false);
  if (InterfaceManager* im = interfaceManager()) im->DestroyProgressPopUp();
}

}  // namespace varko
