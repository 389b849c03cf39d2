#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "accounts/AccountManager.h"
#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/VehiclePageContract.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "home/FavoriteView.h"
#include "home/HomeView.h"
#include "home/lists/VehicleCell.h"
#include "main/Driver.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/AppHarness.h"
#include "tests/support/PdfSample.h"
#include "tests/support/FakeContracts.h"
#include "tools/operator-sim/endpoints/BuyerState.h"
#include "vehicle/page/BuyerVehicleView.h"
#include "vehicle/viewers/Vehicle360Control.h"
#include "vehicle/viewers/VehicleFlawsControl.h"
#include "vehicle/viewers/VehiclePicturesControl.h"
#include "vehicle/widgets/InspectionDetailsControl.h"
#include "vehicle/widgets/VehicleItemCell.h"

namespace varko::test {
namespace {

using operator_sim::ScriptedReply;
constexpr const char* PAGE = "Canvas/BuyerVehicle/";
constexpr const char* C = "Canvas/BuyerVehicle/ScrollView/Viewport/Content/Container/";

// The real program against the in-process simulator, started on the home screen.
class VehiclePage : public ::testing::Test {
 protected:
  void SetUp() override {
    AppHarness::Options o;
    o.startSimulator = true;
    harness = std::make_unique<AppHarness>(o);
    harness->device().SetSystemLanguage("pt_BR.UTF-8");
    ASSERT_TRUE(harness->Start("Main"));
    ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home"; })) << harness->Screen();
    ASSERT_TRUE(Pump([&] { return harness->http().InFlight() == 0 && !Loading(); }));
  }
  bool Pump(const std::function<bool()>& predicate) {
    return harness->RunUntil([&] {
      if (predicate()) return true;
      harness->http().WaitForActivity(2);
      return false;
    }, 0.1);
  }
  bool Loading() const { return harness->navigator()->IsLoading(); }
  AccountManager* accounts() const { return harness->app()->Manager<AccountManager>(); }
  BuyerVehicleView* page() const { return harness->navigator()->GetInterface<BuyerVehicleView>("BuyerVehicle"); }

  void SignIn(int id) {
    DatabaseModel::User user;
    user.id = id;
    user.name = id == 3 ? "Carla Mendes Ribeiro" : "Ana Clara Souza";
    user.exterior_360 = user.panoramic_interior = id == 3 || id == 6;
    accounts()->SetUser(user, false, {});
  }
  void SetPeru() {
    accounts()->SetCountryCode(DatabaseModel::CountryCode::PE);
    harness->app()->GetLocalizationManager()->ChangeLanguage(LocalizationManager::AppLanguage::es_pe);
  }

  // Opens the page as a list screen does.
  void Open(int vehicleId, int position = -1, std::shared_ptr<DatabaseModel::VehiclesList> list = nullptr,
            std::shared_ptr<DatabaseModel::ObjectList> ids = nullptr, bool loadMore = false) {
    // A list screen opens the page from itself.
    if (harness->Screen() != "Home") {
      harness->navigator()->SetInterface("Home");
      harness->Frame();
    }
    // The home feed hands the page its own lists as its pages arrive: let it settle first, and
    // count requests from here on.
    ASSERT_TRUE(Pump([&] { return !Loading() && harness->http().InFlight() == 0; }));
    _logStart = harness->sim()->Log().size();
    auto* contract = harness->app()->Get<VehiclePageContract>();
    ASSERT_NE(contract, nullptr);
    contract->SetVehicle({vehicleId, "Home", position, loadMore});
    contract->SetVehicleList(std::move(list));
    contract->SetVehicleIds(std::move(ids));
    harness->navigator()->SetInterface("BuyerVehicle", false, true);
  }
  bool WaitReady() { return Pump([&] { return page()->ready() && !Loading() && harness->http().InFlight() == 0; }); }
  void OpenReady(int vehicleId) {
    Open(vehicleId);
    ASSERT_TRUE(WaitReady()) << "vehicle " << vehicleId;
  }

  Object* At(const std::string& path) const { return harness->Find(path); }
  bool Shown(const std::string& path) const {
    Object* o = At(path);
    return o && o->activeInHierarchy();
  }
  std::string TextAt(const std::string& path) const {
    Object* o = At(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text() : "<no label " + path + ">";
  }
  std::string LastToast() const {
    auto& shown = UiSystem::Of(harness->runtime()).toasts().shown();
    return shown.empty() ? "" : shown.back().text;
  }
  std::vector<operator_sim::SimRequest> Requests(const std::string& endpoint) const {
    std::vector<operator_sim::SimRequest> out;
    auto log = harness->sim()->Log();
    for (size_t i = std::min(_logStart, log.size()); i < log.size(); ++i)
      if (log[i].endpoint == endpoint) out.push_back(log[i]);
    return out;
  }
  size_t _logStart = 0;
  // Taps a button of the confirm pop-up shown over the screen.
  bool TapConfirm(const std::string& button) {
    Object* confirm = nullptr;
    if (!harness->RunUntil([&] {
          Object* canvas = harness->Find("Canvas");
          confirm = canvas ? canvas->FindDeep("ConfirmPopUp") : nullptr;
          return confirm && confirm->activeInHierarchy();
        }))
      return false;
    Object* b = confirm->Find("Window/ButtonContainer/" + button);
    return b && harness->Tap(b->Path());
  }
  bool ShowsText(const std::string& text) const {
    for (auto& t : Driver::VisibleTexts(harness->runtime()))
      if (t.text.find(text) != std::string::npos) return true;
    return false;
  }
  static std::string Field(const operator_sim::SimRequest& r, const char* name) { return r.Field(name).value_or("<none>"); }

  std::unique_ptr<AppHarness> harness;
};

TEST_F(VehiclePage, ABrazilianVehicleShowsItsDataItemsAndInspection) {
  OpenReady(1005);
  EXPECT_EQ(harness->Screen(), "BuyerVehicle");
  const auto& v = page()->vehicleDetails;
  ASSERT_EQ(v.id, 1005);
  EXPECT_EQ(TextAt(std::string(C) + "Info1/BrandText").find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
  EXPECT_EQ(TextAt(std::string(C) + "Info1/ValueText").rfind("R$", 0), 0u) << TextAt(std::string(C) + "Info1/ValueText");
  EXPECT_EQ(TextAt(std::string(C) + "Info1/ModelText"), v.modelo + " " + v.TrueVersion());
  EXPECT_EQ(TextAt(std::string(C) + "Info4/KmText").substr(TextAt(std::string(C) + "Info4/KmText").size() - 3), " km");
  EXPECT_TRUE(Shown(std::string(C) + "Info2/YearText"));
  EXPECT_TRUE(Shown(std::string(PAGE) + "SubBottomBar/ChatButton"));
  EXPECT_FALSE(Shown(std::string(PAGE) + "SubBottomBar/ButtonsContainer")) << "opened alone";
  // 1005 has no flaws: the flaw section says so in the reader's language.
  ASSERT_TRUE(v.avarias.empty());
  EXPECT_TRUE(Shown(std::string(C) + "Flaws/Images/NoFlaws"));
  EXPECT_EQ(TextAt(std::string(C) + "Flaws/InfoText"), "Nenhuma avaria registrada.");

  // The vehicle request, then the three item lists together.
  auto vehicle = Requests("Vehicle/getVehicle");
  ASSERT_EQ(vehicle.size(), 1u);
  EXPECT_EQ(Field(vehicle[0], "vehicle_id"), "1005");
  EXPECT_EQ(Field(vehicle[0], "user_id"), "-1");
  EXPECT_EQ(Field(vehicle[0], "language"), "pt_br");
  std::vector<std::string> items;
  for (auto& r : harness->sim()->Log())
    if (r.endpoint.starts_with("Vehicle/get") && r.endpoint != "Vehicle/getVehicle" && r.endpoint != "Vehicle/getInspectionDetails")
      items.push_back(r.endpoint);
  std::sort(items.begin(), items.end());
  EXPECT_EQ(items, (std::vector<std::string>{"Vehicle/getComfort", "Vehicle/getSecurity", "Vehicle/getTechnology"}));
  auto* security = At(std::string(C) + "VehicleItems/SecurityItemCell")->GetComponent<VehicleItemCell>();
  EXPECT_EQ(security->objectList.values.size(), v.security.values.size());
  if (!v.security.values.empty()) {
    Object* row = At(std::string(C) + "VehicleItems/SecurityItemCell")->Find("Container/VehicleItemText0/Text");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetComponent<Text>()->text(), v.security.values[0].nome);
  }
  // 1005 was inspected: the pager shows its first section and the Brazilian note.
  ASSERT_TRUE(v.inspecionado);
  EXPECT_TRUE(Shown(std::string(C) + "InspectionObject/Warning/InfoText"));
  EXPECT_NE(TextAt(std::string(C) + "InspectionObject/Warning/DateText").find("/"), std::string::npos);
  auto* pager = At(std::string(C) + "InspectionObject/InspectionDetails")->GetComponent<InspectionDetailsControl>();
  EXPECT_EQ(pager->inspectionList().size(), 7u);
  EXPECT_EQ(pager->vehicleInspection.veiculo_id, 1005);
  EXPECT_EQ(TextAt(std::string(C) + "InspectionObject/InspectionDetails/ControlCell/InspectionName"), "Pesquisa de procedência");
}

// A section's header opens its item rows and closes them again, for a tap anywhere on it.
TEST_F(VehiclePage, TheItemSectionsOpenOnATapOfTheirHeader) {
  OpenReady(1005);
  const std::string cell = std::string(C) + "VehicleItems/SecurityItemCell/";
  ASSERT_FALSE(page()->vehicleDetails.security.values.empty());
  const std::string first = page()->vehicleDetails.security.values[0].nome;
  auto scroll = At(std::string(PAGE) + "ScrollView")->GetComponent<ScrollRect>();
  // Down the page until the section's header is in the middle of the screen.
  for (float y = 1; y > 0 && At(cell + "Header")->rect().screenRect.y > 300; y -= 0.02f) {
    scroll->SetNormalizedPosition({0, y});
    harness->Frame();
  }
  EXPECT_FALSE(Shown(cell + "Container/VehicleItemText0"));
  ASSERT_TRUE(harness->Tap(cell + "Header/ButtonDown"));
  harness->Frame(3);
  EXPECT_TRUE(Shown(cell + "Container/VehicleItemText0"));
  EXPECT_TRUE(ShowsText(first)) << first;
  ASSERT_TRUE(harness->Tap(cell + "Header/ButtonUp"));
  harness->Frame(3);
  EXPECT_FALSE(Shown(cell + "Container/VehicleItemText0"));
}

TEST_F(VehiclePage, PeruHidesTheWarrantyAndTheNoteAndDropsTheSixthSection) {
  SetPeru();
  OpenReady(2002);
  EXPECT_EQ(Field(Requests("Vehicle/getVehicle").back(), "language"), "es_pe");
  for (const char* hidden : {"TopGallery/SealContainer/Warranted", "Info1/WarrantyHelpButton", "Info1/AddWarrantyHelpButton",
                             "InspectionObject/Warning/InfoText"})
    EXPECT_FALSE(Shown(std::string(C) + hidden)) << hidden;
  EXPECT_EQ(TextAt(std::string(C) + "Info1/ValueText").rfind("S/", 0), 0u) << TextAt(std::string(C) + "Info1/ValueText");
  auto* pager = At(std::string(C) + "InspectionObject/InspectionDetails")->GetComponent<InspectionDetailsControl>();
  ASSERT_EQ(pager->inspectionList().size(), 6u);
  for (const auto& node : pager->inspectionList()) EXPECT_NE(node.inspectionNameKey, "inspection-pads");
}

TEST_F(VehiclePage, AccessRuleForAVehicleNotListed) {
  // Anybody but the owner is sent back with the notice.
  OpenReady(1001);
  Open(1006);
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home" && !Loading(); }));
  EXPECT_EQ(LastToast(), "Este veículo não está mais disponível.");

  // Its owner sees it, with the owner's options instead of the chat button.
  SignIn(3);
  OpenReady(1006);
  EXPECT_EQ(harness->Screen(), "BuyerVehicle");
  EXPECT_FALSE(Shown(std::string(PAGE) + "SubBottomBar/ChatButton"));
  EXPECT_TRUE(Shown(std::string(C) + "EditOptions"));
}

TEST_F(VehiclePage, SoldAndProcessingStates) {
  OpenReady(1012);
  EXPECT_TRUE(Shown(std::string(C) + "TopGallery/SoldMessage"));
  EXPECT_FALSE(Shown(std::string(PAGE) + "SubBottomBar/ChatButton"));
  OpenReady(1011);
  EXPECT_FALSE(Shown(std::string(PAGE) + "TopBar/ShareButton")) << "no deep link, no sharing";
  EXPECT_FALSE(Shown(std::string(C) + "TopGallery/SoldMessage"));
  // The owner of a vehicle whose 360 the server is still processing reads so where the exterior's
  // redo button would be; on a vehicle not being processed the message is gone.
  OpenReady(1009);
  const int owner = page()->vehicleDetails.app_user_id;
  harness->navigator()->SetInterface("Home");
  SignIn(owner);
  OpenReady(1009);
  EXPECT_TRUE(Shown(std::string(C) + "EditOptions/Exterior360/ProcessingMessage"));
  EXPECT_FALSE(Shown(std::string(C) + "EditOptions/Exterior360/EditButton"));
  harness->navigator()->SetInterface("Home");
  SignIn(3);
  OpenReady(1006);
  EXPECT_TRUE(Shown(std::string(C) + "EditOptions"));
  EXPECT_FALSE(Shown(std::string(C) + "EditOptions/Exterior360/ProcessingMessage"));
}

TEST_F(VehiclePage, ServerMarkupNeverReachesTheLabel) {
  for (int id : {1003, 1007, 2003, 2007}) {
    OpenReady(id);
    ASSERT_TRUE(Shown(std::string(C) + "ExtraInfo")) << id;
    Text* label = At(std::string(C) + "ExtraInfo/InfoText")->GetComponent<Text>();
    EXPECT_TRUE(label->verbatim()) << id;
    const std::string shown = label->text();
    for (const char* markup : {"<p", "</", "<br", "<script", "<style", "&amp;", "&nbsp;", "&#"})
      EXPECT_EQ(shown.find(markup), std::string::npos) << id << ": " << markup << " in " << shown;
    EXPECT_FALSE(shown.empty()) << id;
  }
}

TEST_F(VehiclePage, BadRepliesNeverLeaveTheOverlayUp) {
  auto sim = harness->sim();
  struct Case {
    const char* name;
    const char* endpoint;
    std::vector<ScriptedReply> replies;
  };
  std::vector<Case> cases;
  cases.push_back({"garbage item list", "Vehicle/getSecurity", {ScriptedReply::Garbage()}});
  cases.push_back({"empty item list", "Vehicle/getComfort", {ScriptedReply::Empty()}});
  cases.push_back({"item list with a wrong type", "Vehicle/getTechnology", {ScriptedReply::Raw(R"({"values": "none"})")}});
  cases.push_back({"item list time-out", "Vehicle/getSecurity", {ScriptedReply::Marker("timeOut")}});
  cases.push_back({"inspection with fewer groups", "Vehicle/getInspectionDetails",
                   {ScriptedReply::Raw(R"({"id": 9, "veiculo_id": 1002, "pneus": {"pneu_step": 70}})")}});
  cases.push_back({"vehicle with missing and wrong-typed fields", "Vehicle/getVehicle",
                   {ScriptedReply::Raw(R"({"id": 1002, "exibir_site": true, "valor": "caro", "galeria": 5, "marca": 7,
                                          "inspecionado": false, "quilometragem": null})")}});
  cases.push_back({"unreadable vehicle, then the record", "Vehicle/getVehicle", {ScriptedReply::Garbage()}});
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim->Script(c.endpoint, c.replies);
    Open(1002);
    ASSERT_TRUE(WaitReady());
    EXPECT_EQ(harness->Screen(), "BuyerVehicle");
    EXPECT_FALSE(Loading());
    harness->navigator()->SetInterface("Home");
    ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home"; }));
  }
}

// A reply that does not parse is logged by its endpoint, the kind of failure and its size, never
// its content: a 1 MB reply once wrote itself whole into the log at every retry.
TEST_F(VehiclePage, AnUnreadableReplyIsLoggedWithoutItsContent) {
  const std::string marker = "CONTENT-OF-THE-REPLY";
  std::string reply = "{\"id\": 1002, \"note\": \"";
  while (reply.size() < 1024 * 1024) reply += marker;
  reply += "\", broken";
  harness->sim()->Script("Vehicle/getVehicle", {ScriptedReply::Raw(reply)});
  std::vector<std::string> logged;
  auto previous = Log::SetSink([&logged](LogLevel, std::string_view line) { logged.emplace_back(line); });
  Open(1002);
  const bool ready = WaitReady();
  Log::SetSink(previous);
  ASSERT_TRUE(ready);
  std::size_t total = 0;
  bool named = false;
  for (const auto& line : logged) {
    total += line.size();
    EXPECT_EQ(line.find(marker), std::string::npos) << line.substr(0, 200);
    named = named || (line.find("Vehicle/getVehicle") != std::string::npos &&
                      line.find(std::to_string(reply.size()) + " bytes") != std::string::npos);
  }
  EXPECT_TRUE(named);
  EXPECT_LT(total, 64u * 1024);
}

// The run against a peer that serves the worst of each kind: 8192x8192 spin frames and panorama,
// narration clips far past their limit, a 100,000-page terms document and JSON nested 100,000 deep
// at every endpoint. The program keeps working (the page opens again once the peer behaves). The
// process holds the in-process simulator too, whose scripted replies are counted apart: the
// program's own peak is the process's peak less the replies the simulator held at that moment.
// Long (tens of seconds): run with --gtest_also_run_disabled_tests.
TEST_F(VehiclePage, DISABLED_AHostilePeerNeitherCrashesNorExhaustsMemory) {
  const auto peakMb = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
  };
  std::size_t scripted = 0;  // bytes of the replies handed to the simulator
  auto* sim = harness->sim();
  const auto script = [&](const std::string& key, ScriptedReply reply, int times) {
    scripted += reply.text.size() * static_cast<std::size_t>(times);
    sim->Script(key, std::vector<ScriptedReply>(static_cast<std::size_t>(times), reply));
  };
  const double startMb = peakMb();
  OpenReady(1002);
  const auto v = page()->vehicleDetails;
  ASSERT_FALSE(v.externo_360_imagens_link.empty());
  harness->navigator()->SetInterface("Home");
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home" && harness->http().InFlight() == 0; }));
  std::filesystem::remove_all(harness->temporaryRoot() / "vehicles");

  const auto read = [](const std::filesystem::path& p, std::size_t skip) {
    std::ifstream in(p, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    return bytes.substr(std::min(skip, bytes.size()));
  };
  const auto seeds = std::filesystem::path(VARKO_SOURCE_DIR) / "tests/fuzz/regressions/fuzz_media_image";
  const std::string frame = read(seeds / "bomb-8192-spin-frame.jpg", 1);
  const std::string png = read(seeds / "bomb-8192.png", 1);
  ASSERT_GT(frame.size(), 100000u);
  const auto key = [](const std::string& url) {
    const auto host = url.find("://") + 3, port = url.find(':', host), path = url.find('/', host);
    return url.substr(host, std::min(port, path) - host) + url.substr(path);
  };
  for (const auto* links : {&v.externo_360_imagens_link, &v.externo_360_imagens_link_full})
    for (const auto& link : *links) script(key(link), ScriptedReply::Raw(frame), 1);
  for (const auto& link : {v.interno_360_imagem_link, v.interno_360_imagem_link_full})
    if (!link.empty()) script(key(link), ScriptedReply::Raw(png), 1);
  const std::size_t frames = v.externo_360_imagens_link.size() + v.externo_360_imagens_link_full.size();
  OpenReady(1002);
  harness->Advance(8);
  Pump([&] { return harness->http().InFlight() == 0; });
  const double framesMb = peakMb(), framesScriptedMb = scripted / 1048576.0;
  const double mediaMb = ContentManager::MediaBudget(harness->runtime()).Used() / 1048576.0;

  // Clips far past their limit, sent without a length, and a document of 100,000 pages.
  scripted = 0;
  for (int i = 0; i < 4; ++i)
    script("media.localhost/onboarding/audio/buyer_onboarding_" + std::to_string(i) + ".ogg",
           ScriptedReply::Drip(0, std::string(12u << 20, 'O')), 1);
  const auto pdf = test::MakeManyPagePdf(100000);
  script("media.localhost/terms/terms_pt_br.pdf", ScriptedReply::Raw(std::string(pdf.begin(), pdf.end())), 1);
  harness->navigator()->SetInterface("BuyerOnBoard");
  harness->Advance(20);
  Pump([&] { return harness->http().InFlight() == 0; });
  const double clipsMb = peakMb(), clipsScriptedMb = framesScriptedMb + scripted / 1048576.0;

  // JSON nested 100,000 deep at every endpoint, for the calls the screens make meanwhile.
  scripted = 0;
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "{\"a\":";
  deep += "1" + std::string(100000, '}');
  const auto endpoints = sim->Endpoints().Names();
  for (const auto& endpoint : endpoints) script(endpoint, ScriptedReply::Raw(deep), 2);
  harness->navigator()->SetInterface("Home");
  harness->Advance(5);
  Open(1003);
  harness->Advance(10);
  const double deepMb = peakMb(), deepScriptedMb = clipsScriptedMb + scripted / 1048576.0;

  // Once the peer behaves, the page opens as ever.
  sim->Reset();
  harness->navigator()->SetInterface("Home");
  harness->Advance(3);
  OpenReady(1004);
  EXPECT_EQ(page()->vehicleDetails.id, 1004);
  std::printf("%zu frames of 8192x8192; decoded media held after them: %.0f MB\n", frames, mediaMb);
  std::printf("process peak MB (less the simulator's scripted replies): start %.0f, frames %.0f (%.0f), clips and "
              "document %.0f (%.0f), deep JSON at %zu endpoints %.0f (%.0f)\n",
              startMb, framesMb, framesMb - framesScriptedMb, clipsMb, clipsMb - clipsScriptedMb, endpoints.size(), deepMb,
              deepMb - deepScriptedMb);
  EXPECT_LT(deepMb - deepScriptedMb, 300.0);
}

TEST_F(VehiclePage, AnUnknownIdGoesBack) {
  Open(99999);
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home" && !Loading(); }));
  EXPECT_EQ(LastToast(), "Este veículo não está mais disponível.");
}

TEST_F(VehiclePage, AFailedLoadRetriesUntilTheRecordArrivesAndClosingStopsIt) {
  harness->sim()->Script("Vehicle/getVehicle", {ScriptedReply::Status(500, "down")});
  Open(1002);
  ASSERT_TRUE(Pump([&] { return harness->navigator()->ConnectionErrorWindowExists(); }));
  EXPECT_FALSE(Loading()) << "the user can leave while the page waits";
  harness->Advance(3.2);
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(page()->vehicleDetails.id, 1002);
  EXPECT_EQ(Requests("Vehicle/getVehicle").size(), 2u);

  // Closed while its retry waits: no further try.
  harness->sim()->Script("Vehicle/getVehicle", {ScriptedReply::Status(500, "down")});
  Open(1003);
  ASSERT_TRUE(Pump([&] { return harness->navigator()->ConnectionErrorWindowExists(); }));
  harness->navigator()->DestroyConnectionError();
  harness->navigator()->SetInterface("Home");
  harness->Advance(10);
  EXPECT_EQ(Requests("Vehicle/getVehicle").size(), 1u) << "one try since this opening";
  EXPECT_EQ(harness->Screen(), "Home");
}

TEST_F(VehiclePage, RepliesForAClosedPageAreDropped) {
  harness->sim()->Script("Vehicle/getVehicle", {ScriptedReply::Delay(300)});
  Open(1004);
  ASSERT_TRUE(Loading());
  // Leaving while the record is on its way (as another flow of the program may do).
  harness->navigator()->SetInterface("Home");
  // The page's overlay goes with it; the home feed's own loading ends by itself.
  ASSERT_TRUE(Pump([&] { return !Loading(); }));
  ASSERT_TRUE(Pump([&] { return Requests("Vehicle/getVehicle").size() == 1 && harness->http().InFlight() == 0; }));
  harness->Frame(3);
  EXPECT_EQ(harness->Screen(), "Home");
  EXPECT_FALSE(Loading());
  EXPECT_TRUE(Requests("Vehicle/getSecurity").empty()) << "the late record filled nothing";
}

std::shared_ptr<DatabaseModel::VehiclesList> ListOf(int first, int count) {
  auto list = std::make_shared<DatabaseModel::VehiclesList>();
  for (int i = 0; i < count; ++i) {
    DatabaseModel::VehicleCellDetails cell;
    cell.id = first + i;
    list->results.push_back(cell);
  }
  return list;
}

TEST_F(VehiclePage, PagingWalksTheListAndFetchesTheNextPageNearItsEnd) {
  // A result of 27 ids of which the list screen loaded the first 20.
  auto list = ListOf(1001, 20);
  auto ids = std::make_shared<DatabaseModel::ObjectList>();
  for (int id = 1001; id <= 1027; ++id) ids->values.push_back({id, ""});
  for (int id = 1021; id <= 1027; ++id) ids->int_values.push_back(id);
  Open(1015, 14, list, ids, true);
  ASSERT_TRUE(WaitReady());
  EXPECT_TRUE(Shown(std::string(PAGE) + "SubBottomBar/ButtonsContainer"));
  EXPECT_TRUE(Requests("Search/getVehicles").empty()) << "six from the end";

  ASSERT_TRUE(harness->Tap(std::string(PAGE) + "SubBottomBar/ButtonsContainer/NextButton"));
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(page()->vehicleDetails.id, 1016);
  ASSERT_TRUE(Pump([&] { return list->results.size() == 27; }));
  auto pages = Requests("Search/getVehicles");
  ASSERT_EQ(pages.size(), 1u);
  auto asked = nlohmann::json::parse(Field(pages[0], "vehicle_ids"));
  EXPECT_EQ(asked["int_values"], nlohmann::json({1021, 1022, 1023, 1024, 1025, 1026, 1027}));
  EXPECT_TRUE(asked["values"].empty());
  EXPECT_TRUE(ids->int_values.empty());
  EXPECT_EQ(list->results[20].id, 1021);

  // Further next taps ask for no page again; the last entry wraps to the first.
  page()->currentVehiclePos = 25;
  for (int expected : {1027, 1001}) {
    ASSERT_TRUE(harness->Tap(std::string(PAGE) + "SubBottomBar/ButtonsContainer/NextButton"));
    ASSERT_TRUE(WaitReady());
    EXPECT_EQ(page()->vehicleDetails.id, expected);
  }
  ASSERT_TRUE(harness->Tap(std::string(PAGE) + "SubBottomBar/ButtonsContainer/PreviousButton"));
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(page()->vehicleDetails.id, 1027);
  EXPECT_EQ(Requests("Search/getVehicles").size(), 1u);
}

TEST_F(VehiclePage, AFailedPageRequestIsRepeatedAfterAPause) {
  auto list = ListOf(1001, 3);
  auto ids = std::make_shared<DatabaseModel::ObjectList>();
  for (int id = 1001; id <= 1005; ++id) ids->values.push_back({id, ""});
  ids->int_values = {1004, 1005};
  Open(1001, 0, list, ids, true);
  // Scripted once the home feed beneath has settled, so that the page's request meets it.
  harness->sim()->Script("Search/getVehicles", {ScriptedReply::Marker("timeOut")});
  // Caught at its first try: the page's viewers keep downloading meanwhile, so the network is
  // not waited for to go quiet.
  ASSERT_TRUE(Pump([&] { return Requests("Search/getVehicles").size() == 1; }));
  harness->Frame(5);
  EXPECT_EQ(Requests("Search/getVehicles").size(), 1u) << "no retry at once";
  harness->Advance(0.6);
  ASSERT_TRUE(Pump([&] { return list->results.size() == 5; }));
  EXPECT_EQ(Requests("Search/getVehicles").size(), 2u);
}

// The ids taken for a page go back to the list when the page closes while that page is failing or
// waiting to be asked again, so the list screen, or the page opened again, fetches them.
TEST_F(VehiclePage, ClosingWhileAFurtherPageFailsGivesItsIdsBack) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    bool replyBeforeClosing;
  };
  const Case cases[] = {
      {"closed while the request is out", ScriptedReply::Delay(400, ScriptedReply::Marker("timeOut")), false},
      {"closed while waiting to ask again", ScriptedReply::Marker("timeOut"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = ListOf(1001, 3);
    auto ids = std::make_shared<DatabaseModel::ObjectList>();
    for (int id = 1001; id <= 1005; ++id) ids->values.push_back({id, ""});
    ids->int_values = {1004, 1005};
    Open(1001, 0, list, ids, true);
    harness->sim()->Script("Search/getVehicles", {c.reply});
    ASSERT_TRUE(Pump([&] { return Requests("Search/getVehicles").size() == 1; }));
    EXPECT_TRUE(ids->int_values.empty()) << "taken for the request";
    if (c.replyBeforeClosing) harness->Frame(5);
    harness->navigator()->SetInterface("Home");
    harness->Frame(2);
    EXPECT_EQ(ids->int_values, (std::vector<int>{1004, 1005}));
    EXPECT_FALSE(page()->loadingMoreVehicles);
    // Nothing more is asked for the closed page, and its late reply adds nothing.
    harness->Advance(3, 0.1);
    EXPECT_EQ(Requests("Search/getVehicles").size(), 1u);
    EXPECT_EQ(list->results.size(), 3u);
    EXPECT_EQ(ids->int_values, (std::vector<int>{1004, 1005}));
    // Opened again, the page fetches them.
    Open(1001, 0, list, ids, true);
    ASSERT_TRUE(Pump([&] { return list->results.size() == 5; }));
    EXPECT_TRUE(ids->int_values.empty());
    harness->navigator()->SetInterface("Home");
    harness->Frame(2);
  }
}

TEST_F(VehiclePage, TheViewersFollowTheShownVehicleAndThePageGoesQuiet) {
  auto list = ListOf(1011, 2);
  Open(1011, 0, list);
  // On to the next vehicle as soon as the first one's record is in, its pictures still loading
  // (the loading overlay covers the button meanwhile, so its action is called).
  ASSERT_TRUE(Pump([&] { return page()->vehicleDetails.id == 1011; }));
  page()->Next();
  ASSERT_TRUE(WaitReady());
  auto* gallery = At(std::string(C) + "TopGallery")->GetComponent<Vehicle360Control>();
  auto* pictures = At(std::string(C) + "MorePictures")->GetComponent<VehiclePicturesControl>();
  ASSERT_TRUE(gallery && pictures);
  const auto& v = page()->vehicleDetails;
  ASSERT_EQ(v.id, 1012);
  ASSERT_TRUE(v.has_externo_360 && v.has_interno_360);
  EXPECT_EQ(gallery->vehicleId(), 1012);
  EXPECT_EQ(pictures->vehicleId(), 1012);
  // The main picture and rows of four thumbnails, of this vehicle's gallery only.
  EXPECT_EQ(pictures->pictureCount(), static_cast<int>(v.galeria_link.size()));
  EXPECT_EQ(pictures->galleryContainer()->children().size(), 1 + (v.galeria_link.size() + 3) / 4);
  EXPECT_TRUE(Shown(std::string(C) + "GalleryStateControl/Interior"));
  EXPECT_FALSE(Shown(std::string(PAGE) + "ImageView"));
  EXPECT_FALSE(Shown(std::string(PAGE) + "FullscreenView"));
  // Once everything small is shown the full-size pictures come into the cache, and then nothing
  // more is asked for: no viewer keeps the network busy.
  ASSERT_TRUE(Pump([&] {
    return gallery->fullExteriorLoaded && gallery->fullInteriorLoaded && harness->http().InFlight() == 0;
  }));
  const size_t asked = harness->sim()->Log().size();
  harness->Advance(12, 0.25);
  EXPECT_EQ(harness->http().InFlight(), 0u);
  EXPECT_EQ(harness->sim()->Log().size(), asked);
}

TEST_F(VehiclePage, FavouriteNeedsASignedInUserAndReachesTheServer) {
  OpenReady(1008);
  ASSERT_TRUE(harness->Tap(std::string(C) + "Info1/ActionButtons/FavoriteButton"));
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "Login");
  EXPECT_TRUE(Requests("Favorite/addFavorite").empty());

  SignIn(1);
  OpenReady(1008);
  EXPECT_FALSE(Shown(std::string(C) + "Info1/ActionButtons/FavoriteButton/OnImage"));
  ASSERT_TRUE(harness->Tap(std::string(C) + "Info1/ActionButtons/FavoriteButton"));
  ASSERT_TRUE(Pump([&] { return !Loading() && harness->http().InFlight() == 0; }));
  ASSERT_EQ(Requests("Favorite/addFavorite").size(), 1u);
  EXPECT_EQ(Field(Requests("Favorite/addFavorite")[0], "user_id"), "1");
  EXPECT_TRUE(Shown(std::string(C) + "Info1/ActionButtons/FavoriteButton/OnImage"));
  EXPECT_TRUE(operator_sim::buyer_state::IsFavorite(harness->sim()->State(), 1, 1008));
  // Opened again, the server's record says it is a favourite.
  OpenReady(1008);
  EXPECT_TRUE(page()->vehicleDetails.isFavorite);
  ASSERT_TRUE(harness->Tap(std::string(C) + "Info1/ActionButtons/FavoriteButton"));
  ASSERT_TRUE(Pump([&] { return !Loading() && harness->http().InFlight() == 0; }));
  EXPECT_TRUE(Shown(std::string(C) + "Info1/ActionButtons/FavoriteButton/OffImage"));
  EXPECT_FALSE(operator_sim::buyer_state::IsFavorite(harness->sim()->State(), 1, 1008));

  // A refused change leaves the icons as they were.
  harness->sim()->Script("Favorite/addFavorite", {ScriptedReply::Marker("false")});
  ASSERT_TRUE(harness->Tap(std::string(C) + "Info1/ActionButtons/FavoriteButton"));
  ASSERT_TRUE(Pump([&] { return !Loading() && harness->http().InFlight() == 0; }));
  EXPECT_TRUE(Shown(std::string(C) + "Info1/ActionButtons/FavoriteButton/OffImage"));
  EXPECT_FALSE(page()->vehicleDetails.isFavorite);
}

TEST_F(VehiclePage, AReportReachesTheServerAndReturnsHome) {
  OpenReady(1010);
  ASSERT_TRUE(harness->Tap(std::string(C) + "Info1/ActionButtons/ReportButton"));
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "Login") << "nobody signed in is asked to sign in";
  EXPECT_FALSE(Shown(std::string(PAGE) + "ReportWindow"));

  SignIn(2);
  OpenReady(1010);
  ASSERT_TRUE(harness->Tap(std::string(C) + "Info1/ActionButtons/ReportButton"));
  ASSERT_TRUE(Shown(std::string(PAGE) + "ReportWindow"));
  At(std::string(PAGE) + "ReportWindow/Window/ReportInputField")->GetComponent<InputField>()->SetText("Fotos de outro carro");
  ASSERT_TRUE(harness->Tap(std::string(PAGE) + "ReportWindow/Window/ButtonContainer/SendButton"));
  ASSERT_TRUE(TapConfirm("YesButton"));
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home" && !Loading(); }));
  EXPECT_EQ(LastToast(), "Mensagem enviada.");
  auto reports = operator_sim::buyer_state::Reports(harness->sim()->State());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["vehicle_id"], 1010);
  EXPECT_EQ(reports[0]["user_id"], 2);
  EXPECT_EQ(reports[0]["description"], "Fotos de outro carro");
  EXPECT_EQ(reports[0]["block_user"], "1") << "report and block";
}

TEST_F(VehiclePage, ChatShareAndWarrantyLinks) {
  OpenReady(1008);
  ASSERT_TRUE(harness->Tap(std::string(PAGE) + "SubBottomBar/ChatButton"));
  ASSERT_FALSE(harness->device().openedUrls.empty());
  const std::string chat = harness->device().openedUrls.back();
  EXPECT_EQ(chat.rfind("https://wa.me/5511900000000?text=", 0), 0u) << chat;
  EXPECT_NE(chat.find("ID%3A%201008%20L"), std::string::npos) << chat;

  ASSERT_TRUE(harness->Tap(std::string(PAGE) + "TopBar/ShareButton"));
  ASSERT_EQ(harness->device().shared.size(), 1u);
  EXPECT_NE(harness->device().shared[0].second.find(page()->vehicleDetails.deeplink), std::string::npos);

  const std::string help = page()->vehicleDetails.garantia_varko ? "Info1/WarrantyHelpButton" : "Info1/AddWarrantyHelpButton";
  ASSERT_TRUE(harness->Tap(std::string(C) + help));
  ASSERT_TRUE(Shown(std::string(PAGE) + "WarrantyWindow"));
  ASSERT_TRUE(harness->Tap(std::string(PAGE) + "WarrantyWindow/Window/PaventoButton"));
  EXPECT_FALSE(Shown(std::string(PAGE) + "WarrantyWindow"));
  EXPECT_NE(harness->device().openedUrls.back().find("/copy-of-garantias"), std::string::npos);

  // In Peru the number is Peru's, and a signed-in user's name opens the message.
  SetPeru();
  SignIn(1);
  OpenReady(2008);
  ASSERT_TRUE(harness->Tap(std::string(PAGE) + "SubBottomBar/ChatButton"));
  const std::string peru = harness->device().openedUrls.back();
  EXPECT_EQ(peru.rfind("https://wa.me/51900000000?text=", 0), 0u) << peru;
  EXPECT_NE(peru.find("Ana%20Clara%20Souza"), std::string::npos) << peru;
}

// Answers the vehicle page's look-up as a test sets it, and records the redos asked of it.
struct RegistrationAnswering : FakeRegistration {
  bool found = false;
  ContractAnswer redo = ContractAnswer::Accepted;
  std::vector<int> redone;
  ContractAnswer GetRegisterInfoByVehicleId(int, std::function<void(bool)> onResponse,
                                            std::function<void(const std::string&)>) override {
    onResponse(found);
    return ContractAnswer::Accepted;
  }
  ContractAnswer RedoExterior360(int vehicleId) override {
    redone.push_back(vehicleId);
    return redo;
  }
  ContractAnswer RedoPanoramicInterior(int vehicleId, std::function<void()>) override {
    redone.push_back(vehicleId);
    return redo;
  }
};

TEST_F(VehiclePage, RedoingPicturesAsksTheRegistrationAreaAndSaysWhatItCannotDo) {
  SignIn(3);
  OpenReady(1006);
  const std::string button = Shown(std::string(C) + "EditOptions/Exterior360/EditButton")
                                 ? "EditOptions/Exterior360/EditButton"
                                 : "EditOptions/PanoramicInterior/EditButton";
  const std::string notAvailable = harness->app()->GetLocalizationManager()->GetValue("feature-not-available");
  auto redo = [&] {
    // Each redo is judged by its own toast alone.
    UiSystem::Of(harness->runtime()).toasts().ClearHistory();
    // The owner's options close the page: scrolled to the bottom first.
    At(std::string(PAGE) + "ScrollView")->GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(0);
    ASSERT_TRUE(harness->Tap(std::string(C) + button));
    ASSERT_TRUE(TapConfirm("YesButton"));
    ASSERT_TRUE(Pump([&] { return !Loading(); }));
    EXPECT_EQ(harness->Screen(), "BuyerVehicle");
  };

  // The registration manager asks the server: no registration made this vehicle.
  redo();
  EXPECT_EQ(LastToast(), "Só é possível refazer as fotos de veículos cadastrados pelo aplicativo.");
  // One did: the redo itself comes with the wizard, and the manager says so, in the log too.
  nlohmann::ordered_json made;
  made["app_user_id"] = 3;
  made["vehicle_id"] = 1006;
  harness->sim()->State().SaveRegistration(made);
  std::string logged;
  auto previous = Log::SetSink([&](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
  redo();
  Log::SetSink(previous);
  EXPECT_EQ(LastToast(), notAvailable);
  EXPECT_NE(logged.find("not available yet: RegistrationContract::Redo"), std::string::npos);

  // A vehicle registered elsewhere has nothing to redo.
  RegistrationAnswering registration;
  harness->app()->Provide<RegistrationContract>(registration);
  redo();
  EXPECT_EQ(LastToast(), "Só é possível refazer as fotos de veículos cadastrados pelo aplicativo.");
  EXPECT_TRUE(registration.redone.empty());

  // Registered in the application: the redo is asked for this vehicle; one that cannot be done yet says so.
  registration.found = true;
  registration.redo = ContractAnswer::NotAvailable;
  redo();
  EXPECT_EQ(registration.redone, std::vector<int>{1006});
  EXPECT_EQ(LastToast(), notAvailable);
  registration.redo = ContractAnswer::Accepted;
  redo();
  EXPECT_EQ(registration.redone, (std::vector<int>{1006, 1006}));
  EXPECT_TRUE(UiSystem::Of(harness->runtime()).toasts().shown().empty()) << "an accepted redo says nothing";
}

// The buyer's road through the real home feed: the feed hands the page its own lists.
class VehicleRoad : public VehiclePage {
 protected:
  HomeView* home() const { return harness->navigator()->GetInterface<HomeView>("Home"); }
  RecyclingListView* feed() const { return home()->offerVehiclesScroll(); }
  // Taps the feed's cell of an entry, as the user does.
  bool TapFeedCell(int index) {
    Object* cell = feed()->CellAt(index);
    if (!cell) return false;
    auto* vc = cell->GetComponent<VehicleCell>();
    return vc && vc->mainButton() && harness->Tap(vc->mainButton()->gameObject()->Path());
  }
  std::string CellModel(int index) const {
    Object* cell = feed()->CellAt(index);
    Object* label = cell ? cell->FindDeep("ModelText") : nullptr;
    return label && label->GetComponent<Text>() ? label->GetComponent<Text>()->text() : "<no cell " + std::to_string(index) + ">";
  }
  bool TapNext() {
    return harness->Tap(std::string(PAGE) + "SubBottomBar/ButtonsContainer/NextButton") && WaitReady();
  }
  // The page shows the record of `id`: its model line and a price of the country.
  void ExpectShows(int id) {
    ASSERT_EQ(page()->vehicleDetails.id, id);
    const auto& v = page()->vehicleDetails;
    EXPECT_EQ(TextAt(std::string(C) + "Info1/ModelText"), v.modelo + " " + v.TrueVersion());
    EXPECT_EQ(TextAt(std::string(C) + "Info1/ValueText").rfind("R$", 0), 0u) << TextAt(std::string(C) + "Info1/ValueText");
    EXPECT_TRUE(Shown(std::string(PAGE) + "SubBottomBar/ButtonsContainer"));
  }
};

TEST_F(VehicleRoad, FromTheFeedThroughTheListAndBackToTheSamePlace) {
  // The user has scrolled the page and the feed down a little.
  auto* main = At("Canvas/Home/ScrollView")->GetComponent<ScrollRect>();
  main->SetVerticalNormalizedPosition(0.8f);
  feed()->SetNormalizedPosition(0.02f);
  harness->Frame(2);
  ASSERT_NE(feed()->content()->rect().anchoredPosition.y, 0);
  const Vec2 mainAt = main->content()->rect().anchoredPosition;
  const Vec2 feedAt = feed()->content()->rect().anchoredPosition;
  const auto list = home()->offerVehicleList;
  ASSERT_EQ(list->results.size(), 20u);
  const std::vector<int> order = [&] {
    std::vector<int> ids;
    for (auto& r : list->results) ids.push_back(r.id);
    return ids;
  }();
  const std::string secondCell = CellModel(1);
  _logStart = harness->sim()->Log().size();

  ASSERT_TRUE(TapFeedCell(1));
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(harness->Screen(), "BuyerVehicle");
  ExpectShows(order[1]);
  EXPECT_EQ(page()->vehicleDetails.modelo.empty(), false);
  EXPECT_NE(secondCell.find(page()->vehicleDetails.modelo), std::string::npos) << secondCell;

  ASSERT_TRUE(TapNext());
  ExpectShows(order[2]);

  // On towards the end of the loaded twenty: the next page of the feed's ids is fetched once.
  EXPECT_TRUE(Requests("Search/getVehicles").empty());
  const std::vector<int> pending(home()->offerVehicle_ids->int_values.begin(),
                                 home()->offerVehicle_ids->int_values.begin() + 20);
  for (int at = 3; at < 20; ++at) {
    ASSERT_TRUE(TapNext()) << at;
    ExpectShows(order[static_cast<size_t>(at)]);
  }
  ASSERT_TRUE(Pump([&] { return list->results.size() == 40 && harness->http().InFlight() == 0; }));
  auto pages = Requests("Search/getVehicles");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(Field(pages[0], "vehicle_ids"))["int_values"], nlohmann::json(pending));
  ASSERT_TRUE(TapNext());
  ExpectShows(pending[0]);

  // Back: the same feed, in the same order, where the user left it, with the fetched page in it.
  ASSERT_TRUE(harness->Tap(std::string(PAGE) + "TopBar/BackButton"));
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home" && !Loading() && harness->http().InFlight() == 0; }));
  harness->Frame(2);
  EXPECT_EQ(home()->offerVehicleList, list);
  EXPECT_EQ(list->results[1].id, order[1]);
  EXPECT_EQ(feed()->totalCount(), 40);
  EXPECT_EQ(CellModel(1), secondCell);
  EXPECT_EQ(main->content()->rect().anchoredPosition.y, mainAt.y);
  EXPECT_EQ(feed()->content()->rect().anchoredPosition.y, feedAt.y);
  EXPECT_EQ(Requests("Search/getLastVehicles").size(), 0u) << "the feed is not fetched again";
}

TEST_F(VehicleRoad, AFavouriteSetOnThePageShowsOnTheFavouritesScreen) {
  SignIn(1);
  harness->navigator()->SetInterface("Menu", false, true);
  harness->navigator()->SetInterface("Home", false, true);
  ASSERT_TRUE(Pump([&] { return !Loading() && harness->http().InFlight() == 0 && feed()->CellAt(1); }));
  const int id = home()->offerVehicleList->results[1].id;
  ASSERT_TRUE(TapFeedCell(1));
  ASSERT_TRUE(WaitReady());
  ASSERT_TRUE(harness->Tap(std::string(C) + "Info1/ActionButtons/FavoriteButton"));
  ASSERT_TRUE(Pump([&] { return !Loading() && harness->http().InFlight() == 0; }));
  EXPECT_TRUE(Shown(std::string(C) + "Info1/ActionButtons/FavoriteButton/OnImage"));

  ASSERT_TRUE(harness->Tap(std::string(PAGE) + "TopBar/BackButton"));
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home" && !Loading() && harness->http().InFlight() == 0; }));
  // The carousel shows it, and its button opens the favourites screen with it.
  ASSERT_TRUE(Pump([&] { return Shown("Canvas/Home/ScrollView/Viewport/Content/Favorite"); }));
  EXPECT_EQ(home()->favoriteCell()->cellInfo.id, id);
  ASSERT_TRUE(harness->Tap("Canvas/Home/ScrollView/Viewport/Content/Favorite/FavoriteButton"));
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "Favorite" && !Loading() && harness->http().InFlight() == 0; }));
  auto* favorites = harness->navigator()->GetInterface<FavoriteView>("Favorite");
  ASSERT_EQ(favorites->cells().size(), 1u);
  EXPECT_EQ(favorites->cells()[0]->cellInfo.id, id);
  EXPECT_TRUE(favorites->cells()[0]->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Shown("Canvas/Favorite/NoFavoriteText"));
}

}  // namespace
}  // namespace varko::test
