/*
 * Drives the simulator's vehicle registration endpoints as a client would, then looks at the
 * outcome through its control channel. The first test walks the catalogue, taking the id from each
 * reply into the next request. The second follows one registration from creation to its finished
 * state. The third sets a fault on one endpoint and counts requests until it strikes. The order of
 * calls matters throughout, because each server keeps its registrations and faults between
 * requests.
 */
#include "tests/tools/operator-sim/SimClient.h"

#include <gtest/gtest.h>

namespace operator_sim {
namespace {

using nlohmann::ordered_json;
using platform::net::HttpMethod;

class SimRegisterTest : public testing::Test {
 protected:
  ordered_json Json(const platform::net::HttpResponse& response) {
    EXPECT_TRUE(response.ok) << response.error;
    return ordered_json::parse(response.body, nullptr, false);
  }
  // Takes the "nome" of each entry in "values", in reply order, so front() is the first one
  // listed.
  std::vector<std::string> Names(const ordered_json& reply) {
    std::vector<std::string> names;
    for (const auto& v : reply["values"]) names.push_back(v["nome"].get<std::string>());
    return names;
  }
  // The endpoint expects the registration inside a "register_data" object, not at the top level.
  ordered_json Save(const ordered_json& registration) {
    ordered_json envelope;
    envelope["register_data"] = registration;
    return Json(client.PutJson("VehicleRegister/saveVehicleRegisterInfo", envelope.dump()));
  }
  test_support::SimTestServer server;
  test_support::SimClient client{server};
};

TEST_F(SimRegisterTest, TheCatalogueOfEachCountryLeadsFromBrandToEngine) {
  auto br = Json(client.PostForm("VehicleRegister/getBrands", {{"country", "BR"}}));
  auto pe = Json(client.PostForm("VehicleRegister/getBrands", {{"country", "PE"}}));
  EXPECT_EQ(Names(br).front(), "Volkswagen");
  EXPECT_EQ(Names(pe).front(), "Toyota");
  auto models = Json(client.PostForm("VehicleRegister/getModels", {{"brand_id", "1"}}));
  // Two entries are needed because the closing one is the "other model" entry; values[0] is then a
  // real model with versions to ask for.
  ASSERT_GE(models["values"].size(), 2u);
  EXPECT_EQ(models["values"].back()["id"], 1);  // "other model" closes the list
  const int model = models["values"][0]["id"].get<int>();
  auto versions = Json(client.PostForm("VehicleRegister/getVersions", {{"model_id", std::to_string(model)}, {"model_year", "2022"}}));
  ASSERT_GE(versions["values"].size(), 2u);
  const int version = versions["values"][0]["id"].get<int>();
  auto motor = client.PostForm("VehicleRegister/getMotor", {{"version_id", std::to_string(version)}});
  EXPECT_TRUE(motor.body.starts_with("\"")) << motor.body;
  // getMotor replies with a quoted JSON string for a known version and with the bare text no-dot
  // for an unknown one, which is not JSON. That is why the raw body is compared.
  EXPECT_EQ(client.PostForm("VehicleRegister/getMotor", {{"version_id", "999999"}}).body, "no-dot");
  EXPECT_FALSE(Json(client.PostForm("VehicleRegister/getFuels", {{"version_id", std::to_string(version)}}))["values"].empty());
  EXPECT_FALSE(Json(client.PostForm("VehicleRegister/getGearboxes", {{"version_id", std::to_string(version)}}))["values"].empty());
  EXPECT_EQ(Names(Json(client.PostForm("VehicleRegister/getColors", {{"language", "es_pe"}}))).front(), "Blanco");
  auto dims = Json(client.PostForm("VehicleRegister/getVersionSpecification", {{"version_id", std::to_string(version)}}));
  EXPECT_GT(dims["dimensoes_comprimento"].get<int>(), 3000);
  // An unknown version gives the JSON literal false, not an error status.
  EXPECT_EQ(client.PostForm("VehicleRegister/getVersionSpecification", {{"version_id", "0"}}).body, "false");
}

TEST_F(SimRegisterTest, TheStoreKeepsIdsStepsAndEndStates) {
  ordered_json r;
  r["app_user_id"] = 17;
  r["current_step"] = 2;
  // A registration without an id is created and gets the first free one, 1.
  EXPECT_EQ(Save(r)["id"], 1);
  r["id"] = 1;
  r["current_step"] = 4;
  // Saving with that id updates the same registration, so the id stays 1 while the step goes from
  // 2 to 4.
  EXPECT_EQ(Save(r)["id"], 1);
  r["id"] = 77;
  EXPECT_EQ(Save(r)["message"], "register-not-found");
  EXPECT_EQ(Json(client.PostForm("VehicleRegister/getRegisterInfo", {{"user_id", "17"}}))["current_step"], 4);
  // Finishing also ties the registration to vehicle 5001, which the last lookup below uses.
  client.PostForm("VehicleRegister/setRegisterFinished", {{"register_id", "1"}, {"vehicle_id", "5001"}, {"finished", "1"}});
  r["id"] = 1;
  EXPECT_EQ(Save(r)["message"], "register-is-finished");
  // A finished registration no longer shows up for its user, but it can still be found by its
  // vehicle.
  EXPECT_EQ(client.PostForm("VehicleRegister/getRegisterInfo", {{"user_id", "17"}}).body, "false");
  EXPECT_EQ(Json(client.PostForm("VehicleRegister/getRegisterInfoByVehicleID", {{"id", "5001"}}))["id"], 1);

  auto saves = Json(client.Control(HttpMethod::Get, "saves"));
  // Save ran four times, but the refused ones (unknown id 77, already finished) are not recorded.
  // That leaves the creation and the update to step 4.
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_TRUE(saves[0]["created"].get<bool>());
  EXPECT_EQ(saves[1]["current_step"], 4);
  auto listed = Json(client.Control(HttpMethod::Get, "registrations"));
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_TRUE(listed[0]["finished"].get<bool>());
}

TEST_F(SimRegisterTest, FaultsMeetTheNthRequestOfTheirPathOnly) {
  // nth counts from 1, so 0 is refused, and so is the unknown kind "stall" below.
  EXPECT_EQ(client.Control(HttpMethod::Post, "fault", R"({"key": "Vehicle/check", "nth": 0})").status, 400);
  EXPECT_EQ(client.Control(HttpMethod::Post, "fault", R"({"key": "Vehicle/check", "kind": "stall"})").status, 400);
  ASSERT_EQ(client.Control(HttpMethod::Post, "fault", R"({"key": "Vehicle/checkConnection", "nth": 2, "kind": "drop"})").status, 200);
  // Goes to another path, so it must not move the fault's counter: after the next call, seen is 1
  // and not 2.
  EXPECT_TRUE(client.PostForm("VehicleRegister/getBrands", {{"country", "BR"}}).ok);
  EXPECT_TRUE(client.PostForm("Vehicle/checkConnection", {}).ok);
  EXPECT_EQ(Json(client.Control(HttpMethod::Get, "faults"))[0]["seen"], 1);
  // The second one is cut (libcurl's own new try on a fresh connection is the third, and passes).
  client.PostForm("Vehicle/checkConnection", {});
  // A fault is removed once it has struck, so the list is empty and later requests pass.
  EXPECT_TRUE(Json(client.Control(HttpMethod::Get, "faults")).empty());
  size_t checks = 0;
  for (const auto& r : server.Sim().Log()) checks += r.endpoint == "Vehicle/checkConnection";
  // At least 2, not exactly 2, because libcurl's own retry may add a third request to the log.
  EXPECT_GE(checks, 2u);
}

}  // namespace
}  // namespace operator_sim
