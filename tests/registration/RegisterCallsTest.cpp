/*
 * Drives the registration manager's server calls against the operator simulator and checks both
 * what goes over the wire and what the callbacks report. Each test fills CurrentRegister, starts
 * one or more calls, pumps until they are answered, and then reads the simulator's recorded
 * requests or its state. The central rule is the id: a record with id 0 creates a registration on
 * its first save, and later saves must carry the id that came back. Several tests script replies
 * or delays to show that this holds when the server is slow or refuses.
 */
#include "tests/registration/RegisterFixture.h"

#include "core/model/JsonMapping.h"
#include "tools/operator-sim/endpoints/RegisterStore.h"

namespace varko::test {
namespace {

using operator_sim::FaultPlan;
using operator_sim::ScriptedReply;
using Json = nlohmann::ordered_json;

class RegisterCalls : public RegisterFixture {
 protected:
  void SetUp() override {
    // Start comes first, as it is what makes the harness and manager usable; the blank record then
    // gives each test an id of 0.
    Start();
    manager->CurrentRegister = DatabaseModel::VehicleRegisterInfo();
  }
  // What one save told its caller. Responses are counted, not just flagged, so that a callback
  // fired twice is noticed. The callbacks keep a reference to this object, so it must outlive the
  // save.
  struct SaveOutcome {
    int responses = 0;
    bool response = false;
    std::vector<std::string> errors;
  };
  void Save(SaveOutcome& o) {
    manager->SaveVehicleRegisterInfo(
        [&o](bool ok) {
          ++o.responses;
          o.response = ok;
        },
        [&o](const std::string& e) { o.errors.push_back(e); });
  }
  bool Settle() {
    // Waits for the transport and the database layer both to be idle, since a save may be held
    // back in the database layer while nothing is on the wire.
    return Pump([&] { return harness->http().InFlight() == 0 && harness->app()->GetDatabase()->RequestsInFlight() == 0; });
  }
  // The simulator's own log of saves, which tells for each whether it created a registration and
  // under which id.
  Json Saves() { return operator_sim::register_store::Saves(sim->State()); }
  std::string Connection() { return ContentManager::GetStandardConnectionErrorMessage(harness->runtime()); }
};

TEST_F(RegisterCalls, ASaveCarriesTheWholeRegistrationInItsEnvelopeAndTakesTheServersId) {
  // A reference to the manager's own record, so the id that the save stores can be read through
  // it.
  auto& r = manager->CurrentRegister;
  r.plate = "ABC1D23";
  r.brand_id = 1;
  r.brand_name = "Volkswagen";
  r.current_step = 3;
  r.exterior_gallery = {"0-ABC1D23-0-1_processed.jpeg"};
  r.flaws.resize(1);
  r.flaws[0].imagem_avaria = "0-flaw.jpg";
  SaveOutcome first;
  Save(first);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(first.responses, 1);
  EXPECT_TRUE(first.response);
  EXPECT_EQ(r.id, 1);

  // The body is the envelope exactly as the record writes it: every field, in order.
  auto puts = Requests("VehicleRegister/saveVehicleRegisterInfo");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].method, "PUT");
  EXPECT_TRUE(puts[0].contentType.starts_with("application/json"));
  Json body = Json::parse(puts[0].body);
  DatabaseModel::RegisterInfoToSend expected(r, "pt_br", "BR");
  // The record already holds id 1 by now, but the first save was sent before the server had given
  // one, so the expected body goes back to 0.
  expected.register_data.id = 0;
  Json want = DatabaseModel::ToJsonValue(expected);
  // Keys are collected in the order they were written, because Json here is ordered; this checks
  // the order of fields as well as their presence.
  std::vector<std::string> keys, wantKeys, dataKeys, wantDataKeys;
  for (auto& [k, v] : body.items()) keys.push_back(k);
  for (auto& [k, v] : want.items()) wantKeys.push_back(k);
  for (auto& [k, v] : body["register_data"].items()) dataKeys.push_back(k);
  for (auto& [k, v] : want["register_data"].items()) wantDataKeys.push_back(k);
  EXPECT_EQ(keys, wantKeys);
  EXPECT_EQ(dataKeys, wantDataKeys);
  EXPECT_EQ(body["register_data"], want["register_data"]);
  EXPECT_EQ(body["register_data"]["app_user_id"], 17);
  EXPECT_EQ(body["register_data"]["unidade_id"], 1);
  EXPECT_EQ(body["register_data"]["language"], "pt_br");

  // A later save keeps the id it holds, whatever id its reply names.
  sim->Script("VehicleRegister/saveVehicleRegisterInfo", {ScriptedReply::Raw(R"({"success":true,"message":"","id":99,"name":""})")});
  // The scripted reply names id 99, yet the record must stay on 1: taking it would tie later saves
  // to another registration.
  SaveOutcome second;
  Save(second);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(second.response);
  EXPECT_EQ(r.id, 1);
}

TEST_F(RegisterCalls, TheUnitAndLanguageOfASaveFollowTheUserAndTheCountry) {
  // One row per rule for the unit: the registration's own unit wins if set (3 over 7), else the
  // user's (7), else a default that for PE is 2. Zero means not set.
  struct Case {
    DatabaseModel::CountryCode country;
    int userUnit;
    int registrationUnit;
    int sent;
    const char* language;
  };
  const Case cases[] = {{DatabaseModel::CountryCode::PE, 0, 0, 2, "es_pe"},
                        {DatabaseModel::CountryCode::BR, 7, 0, 7, "pt_br"},
                        {DatabaseModel::CountryCode::BR, 7, 3, 3, "pt_br"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    // Clears what the simulator has recorded, so that the count of one request holds for each row.
    sim->Reset();
    accounts.country = c.country;
    accounts.user.unidade_id = c.userUnit;
    manager->CurrentRegister = DatabaseModel::VehicleRegisterInfo();
    manager->CurrentRegister.unidade_id = c.registrationUnit;
    SaveOutcome o;
    Save(o);
    ASSERT_TRUE(Settle());
    auto puts = Requests("VehicleRegister/saveVehicleRegisterInfo");
    ASSERT_EQ(puts.size(), 1u);
    Json body = Json::parse(puts[0].body);
    EXPECT_EQ(body["register_data"]["unidade_id"], c.sent);
    EXPECT_EQ(body["register_data"]["language"], c.language);
    // The envelope's language is the interface's; its country the account's.
    EXPECT_EQ(body["language"], "pt_br");
    EXPECT_EQ(body["country"], c.country == DatabaseModel::CountryCode::PE ? "PE" : "BR");
  }
}

TEST_F(RegisterCalls, SaveRepliesThatAreNotASuccessReportWhatTheyMean) {
  // Expected calls of the two callbacks for a given reply. A reply that cannot be read answers
  // once with false, finished and deleted go to the error callback by a short name, and any other
  // refusal calls neither.
  struct Case {
    const char* name;
    std::vector<ScriptedReply> replies;
    int responses;
    bool response;
    std::vector<std::string> errors;
  };
  // A dropped kept connection is tried once more by libcurl on a new one: dropped twice.
  const std::vector<Case> cases = {
      {"garbage", {ScriptedReply::Garbage()}, 1, false, {}},
      {"finished", {ScriptedReply::Raw(R"({"success":false,"message":"register-is-finished"})")}, 0, false, {"finished"}},
      {"deleted", {ScriptedReply::Raw(R"({"success":false,"message":"register-is-deleted"})")}, 0, false, {"deleted"}},
      {"refused", {ScriptedReply::Raw(R"({"success":false,"message":"whatever"})")}, 0, false, {}},
      {"dropped", {ScriptedReply::Drop(), ScriptedReply::Drop()}, 0, false, {"server"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scripts and recorded state of the last row must not leak into this one.
    sim->Reset();
    manager->CurrentRegister = DatabaseModel::VehicleRegisterInfo();
    sim->Script("VehicleRegister/saveVehicleRegisterInfo", c.replies);
    SaveOutcome o;
    Save(o);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(o.responses, c.responses);
    EXPECT_EQ(o.response, c.response);
    std::vector<std::string> errors = c.errors;
    // The word "server" in the table is swapped for the message ContentManager gives for this
    // runtime; the other texts are compared as they stand.
    for (auto& e : errors)
      if (e == "server") e = ContentManager::GetStandardServerErrorMessage(harness->runtime());
    EXPECT_EQ(o.errors, errors);
    // After a failure the id is still 0, so the next save counts as a first one again.
    EXPECT_EQ(manager->CurrentRegister.id, 0);
  }
}

TEST_F(RegisterCalls, ARegistrationTheServerNoLongerKnowsIsNeverMadeAgain) {
  // The simulator holds no registration 41. The save must end without a callback, must not create
  // a new one, and must keep the id: back at 0, the next save would register the vehicle again.
  manager->CurrentRegister.id = 41;
  SaveOutcome o;
  Save(o);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(o.responses, 0);
  EXPECT_TRUE(o.errors.empty());
  EXPECT_EQ(manager->CurrentRegister.id, 41);
  EXPECT_TRUE(sim->State().Registrations().empty());
}

TEST_F(RegisterCalls, AFirstSaveAnswered15SecondsLateCreatesExactlyOneRegistration) {
  // Delays now follow the virtual clock, so the 15 seconds pass by advancing it and not by
  // waiting.
  harness->DelaySimulatorRepliesOnVirtualClock();
  sim->Fault({"VehicleRegister/saveVehicleRegisterInfo", 1, FaultPlan::Kind::Delay, 15000});
  const double start = harness->clock().Now();
  SaveOutcome first, second;
  Save(first);
  // The request has to reach the simulator before time is moved on, so that the delay is already
  // running when the ten seconds pass.
  ASSERT_TRUE(Pump([&] { return Requests("VehicleRegister/saveVehicleRegisterInfo").size() == 1; }));
  // The autosave fires 10 s in, while the first save is still unanswered: it waits for the id.
  harness->Advance(10);
  EXPECT_EQ(first.responses, 0);
  // The record's id is still 0 here. Sent at once, this save would create a second registration,
  // so it has to wait for the first reply.
  Save(second);
  ASSERT_TRUE(Pump([&] { return first.responses == 1 && second.responses == 1; }));
  ASSERT_TRUE(Settle());
  // Shows that the first save really waited out the full delay and was not cut short.
  EXPECT_GE(harness->clock().Now() - start, 15.0);
  EXPECT_TRUE(first.response && second.response) << testing::PrintToString(first.errors);
  EXPECT_EQ(sim->State().Registrations().size(), 1u);
  Json saves = Saves();
  // The log shows the order: the first save created the registration, and the second updated it
  // under id 1.
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_TRUE(saves[0]["created"].get<bool>());
  EXPECT_FALSE(saves[1]["created"].get<bool>());
  EXPECT_EQ(saves[1]["id"], 1);
  EXPECT_EQ(manager->CurrentRegister.id, 1);
}

TEST_F(RegisterCalls, AFirstSaveWaitsPastTheOrdinaryTimeOutAndItsFollowersAreSentOnce) {
  // The reply comes past the ordinary time-out (wall time, as the transport counts it), within
  // the first save's own.
  harness->app()->GetDatabase()->SetTimeout(1);
  // 2500 ms is well past the one second set above, so an ordinary call would have timed out.
  sim->Fault({"VehicleRegister/saveVehicleRegisterInfo", 1, FaultPlan::Kind::Delay, 2500});
  SaveOutcome first, second, third;
  Save(first);
  // The autosave fires meanwhile: held until the id is known, then sent once.
  Save(second);
  // A third save joins while the second is still held back.
  Save(third);
  ASSERT_TRUE(Pump([&] { return first.responses == 1 && second.responses == 1 && third.responses == 1; }));
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(first.response && second.response && third.response);
  EXPECT_EQ(sim->State().Registrations().size(), 1u);
  Json saves = Saves();
  // Three saves were asked for but only two were sent: the second and third share one request, and
  // each still gets its own response.
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_TRUE(saves[0]["created"].get<bool>());
  EXPECT_FALSE(saves[1]["created"].get<bool>());
  EXPECT_EQ(saves[1]["id"], 1);
  EXPECT_EQ(manager->CurrentRegister.id, 1);
}

TEST_F(RegisterCalls, LookUpsTellNothingFoundFromAFailure) {
  // getRegisterInfo: "false" is no registration.
  int calls = 0;
  // The two lookups treat the same empty answer differently: this one reports ok as false, the one
  // by vehicle reports true, and neither passes a record.
  manager->getRegisterInfo([&](bool ok, const std::optional<DatabaseModel::VehicleRegisterInfo>& r) {
    ++calls;
    EXPECT_FALSE(ok);
    EXPECT_FALSE(r);
  }, nullptr);
  // getRegisterInfoByVehicleID: "false" is an answer without a record.
  manager->getRegisterInfoByVehicleID(1006, [&](bool ok, const std::optional<DatabaseModel::VehicleRegisterInfo>& r) {
    ++calls;
    EXPECT_TRUE(ok);
    EXPECT_FALSE(r);
  }, nullptr);
  // Both callbacks must have run before registrations are added, or a lookup could find one of
  // them.
  ASSERT_TRUE(Pump([&] { return calls == 2; }));

  // Stored directly in the simulator, without going through the manager. b is a copy of a with a
  // later step and a vehicle, and it gets id 2 as the second one saved.
  Json a;
  a["app_user_id"] = 17;
  a["current_step"] = 4;
  Json b = a;
  b["current_step"] = 7;
  b["vehicle_id"] = 5009;
  sim->State().SaveRegistration(a);
  sim->State().SaveRegistration(b);
  std::optional<DatabaseModel::VehiclesRegisterList> list;
  manager->getAllActiveRegisters([&](bool ok, std::optional<DatabaseModel::VehiclesRegisterList> l) {
    EXPECT_TRUE(ok);
    list = l;
  }, nullptr);
  std::optional<DatabaseModel::VehicleRegisterInfo> byVehicle;
  manager->getRegisterInfoByVehicleID(5009, [&](bool, std::optional<DatabaseModel::VehicleRegisterInfo> r) { byVehicle = r; },
                                      nullptr);
  ASSERT_TRUE(Pump([&] { return list && byVehicle; }));
  ASSERT_EQ(list->results.size(), 2u);
  // The later registration heads the list.
  EXPECT_EQ(list->results[0].id, 2);
  EXPECT_EQ(byVehicle->current_step, 7);

  // A reply that never comes in time is the connection error, once.
  harness->app()->GetDatabase()->SetTimeout(0.5);
  // The reply takes 1500 ms against a time-out of half a second.
  sim->Script("VehicleRegister/getRegisterInfo", {ScriptedReply::Delay(1500)});
  std::vector<std::string> errors;
  // The answer callback fails the test if it runs at all; only the error callback may be called.
  manager->getRegisterInfo([&](bool, auto) { ADD_FAILURE() << "answered"; }, [&](const std::string& e) { errors.push_back(e); });
  ASSERT_TRUE(Pump([&] { return !errors.empty(); }));
  EXPECT_EQ(errors, std::vector<std::string>{Connection()});
}

TEST_F(RegisterCalls, APairingCodeIsReadOnceAndBindsTheClient) {
  // The client (user 2) shows a code; the staff member (user 17) reads it.
  accounts.user.vehicle_register_code = "AbCdEfGhIjKlMnOpQr12";
  // The account keeps the user's id in two places, and both are switched together whenever the
  // test changes sides.
  accounts.userId = 2;
  accounts.user.id = 2;
  bool set = false;
  manager->setVehicleRegisterCode([&](bool ok, const std::string&) { set = ok; }, nullptr);
  // The code must be stored under the client before the staff member's reading is sent.
  ASSERT_TRUE(Pump([&] { return set; }));
  accounts.userId = 17;
  accounts.user.id = 17;

  // The step decides what pairing does to the record. At step 6 it starts afresh, with step 1 and
  // an empty plate; at step 5 the step and plate are kept.
  struct Case {
    int step;
    bool keepsData;
  };
  for (const Case& c : {Case{6, false}, Case{5, true}}) {
    SCOPED_TRACE(c.step);
    // The first round used the code up, so the client has to set it again before the second
    // reading.
    if (c.step == 5) {
      set = false;
      accounts.userId = accounts.user.id = 2;
      manager->setVehicleRegisterCode([&](bool ok, const std::string&) { set = ok; }, nullptr);
      ASSERT_TRUE(Pump([&] { return set; }));
      accounts.userId = accounts.user.id = 17;
    }
    manager->CurrentRegister = DatabaseModel::VehicleRegisterInfo();
    manager->CurrentRegister.current_step = c.step;
    manager->CurrentRegister.plate = "XYZ9A87";
    // An optional tells "no answer yet" from an answer of false; the pump below waits for the
    // first case to end.
    std::optional<bool> answer;
    manager->validateVehicleRegisterCode([&](bool ok, const std::string&) { answer = ok; }, nullptr, "AbCdEfGhIjKlMnOpQr12");
    ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);
    // Reading the code ties the client to the record: user 2, the one who set the code, with that
    // user's details and a request id.
    EXPECT_EQ(manager->CurrentRegister.client_user_id, 2);
    EXPECT_EQ(manager->CurrentRegister.client_user.email, "bruno.lima@example.com");
    EXPECT_GT(manager->CurrentRegister.request_id, 0);
    EXPECT_EQ(manager->CurrentRegister.current_step, c.keepsData ? 5 : 1);
    EXPECT_EQ(manager->CurrentRegister.plate, c.keepsData ? "XYZ9A87" : "");
    // Read once: a second reading is refused and changes nothing.
    std::optional<bool> again;
    manager->validateVehicleRegisterCode([&](bool ok, const std::string&) { again = ok; }, nullptr, "AbCdEfGhIjKlMnOpQr12");
    ASSERT_TRUE(Pump([&] { return again.has_value(); }));
    EXPECT_FALSE(*again);
    EXPECT_EQ(manager->CurrentRegister.client_user_id, 2);
  }
}

TEST_F(RegisterCalls, EndingCallsCountOnlyWhenTheServerSaysSuccess) {
  SaveOutcome o;
  // The ending calls need a registration that the server knows, so one is saved first and gets id
  // 1.
  Save(o);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(manager->CurrentRegister.id, 1);
  // No reply in a row means the simulator answers by itself. Otherwise the reply is scripted, and
  // a refusal, plain text and a status of 500 must all be reported as false.
  struct Case {
    const char* name;
    std::optional<ScriptedReply> reply;
    bool done;
  };
  const std::vector<Case> cases = {{"usual", std::nullopt, true},
                                   {"refused", ScriptedReply::Raw(R"({"success":false,"message":"x"})"), false},
                                   {"text", ScriptedReply::Raw("an error page"), false},
                                   {"status", ScriptedReply::Status(500, "oops"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* endpoint : {"VehicleRegister/setDeleted", "VehicleRegister/setRegisterFinished"}) {
      // Scripted per endpoint, just before the call that is to receive it.
      if (c.reply) sim->Script(endpoint, {*c.reply});
      std::optional<bool> answer;
      if (std::string(endpoint) == "VehicleRegister/setDeleted")
        manager->DeleteRegister([&](bool ok) { answer = ok; });
      else
        manager->SetRegisterFinished([&](bool ok) { answer = ok; });
      ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
      EXPECT_EQ(*answer, c.done) << endpoint;
    }
  }
  // The server holds it finished: a later save says so.
  SaveOutcome late;
  Save(late);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(late.errors, std::vector<std::string>{"deleted"});
}

TEST_F(RegisterCalls, FormCallsSendTheirFieldsInOrder) {
  manager->CurrentRegister.id = 5;
  manager->CurrentRegister.vehicle_id = 5001;
  manager->CurrentRegister.current_photo_360_exterior = 3;
  manager->CurrentRegister.panoramic_interior_filename = "i360-17-5-20261229120000.jpg";
  int answers = 0;
  // The flag is ignored: this test looks at what was sent, and the count only tells when all four
  // calls have been answered.
  auto count = [&](bool) { ++answers; };
  manager->UpdateARCurrentPhoto(count, nullptr);
  manager->SavePanoramicInterior(count, nullptr);
  manager->NullifyVehicleGallery(count, nullptr);
  manager->DeleteImageFolder(count, "dev-exterior", "17/5/", -1);
  ASSERT_TRUE(Pump([&] { return answers == 4; }));
  // Joins the form fields of the first request to an endpoint as name=value, in the order sent.
  // With no request it returns an empty list, so the comparison fails cleanly and nothing is
  // indexed out of range.
  auto fields = [&](const char* endpoint) {
    std::vector<std::string> names;
    const auto requests = Requests(endpoint);
    if (requests.empty()) return names;
    for (auto& [k, v] : requests[0].form) names.push_back(k + "=" + v);
    return names;
  };
  // The photo number is the record's current_photo_360_exterior, and max_photo is added by the
  // call itself.
  EXPECT_EQ(fields("VehicleRegister/updateARCurrentPhoto"),
            (std::vector<std::string>{"register_id=5", "current_photo=3", "max_photo=8"}));
  EXPECT_EQ(fields("VehicleRegister/SavePanoramicInterior"),
            (std::vector<std::string>{"user_id=17", "register_id=5", "vehicle_id=5001",
                                      "panoramic_image=i360-17-5-20261229120000.jpg"}));
  // Clearing the gallery uses the endpoint that registers one, with the literal text NULL in place
  // of the images.
  EXPECT_EQ(fields("VehicleRegister/registerVehicleGallery"), (std::vector<std::string>{"vehicle_id=5001", "images=NULL"}));
  // The folder is sent ahead of the bucket, although the call takes them the other way round, and
  // a vehicle id of -1 is still sent as a field.
  EXPECT_EQ(fields("VehicleRegister/deleteImageFolder"),
            (std::vector<std::string>{"folder=17/5/", "bucket=dev-exterior", "vehicle_id=-1"}));
}

}  // namespace
}  // namespace varko::test
