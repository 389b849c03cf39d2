/*
 * Checks the simulated server's request parsing, its registration, rating, search and vehicle
 * endpoints, and how it picks a service by host name. Requests go over the network through the
 * client, while the results are checked both in the replies and directly in the server object's
 * log, state and data. Key order is part of what is tested, so replies are parsed into
 * ordered_json, which keeps the keys as they were sent. Log checks that expect one entry rely on
 * each test having its own new server.
 */
#include "tests/tools/operator-sim/SimClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace operator_sim {
namespace {

using nlohmann::ordered_json;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Pair;

// Lists the keys in the order they stand in the reply, because ordered_json does not sort them.
// Comparing this list catches a missing, an added or a moved key.
std::vector<std::string> Keys(const ordered_json& record) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : record.items()) keys.push_back(key);
  return keys;
}

class SimApiTest : public testing::Test {
 protected:
  // Records a transport error but still parses, with exceptions off, so a body that is not JSON
  // becomes a discarded value.
  ordered_json Json(const platform::net::HttpResponse& response) {
    EXPECT_TRUE(response.ok) << response.error;
    return ordered_json::parse(response.body, nullptr, false);
  }
  // Must stay above the client: members are built in declaration order and the client takes the
  // server.
  test_support::SimTestServer server;
  test_support::SimClient client{server};
};

TEST_F(SimApiTest, FormFieldsAreParsedInOrderWithRepeatsAndSpecialCharacters) {
  // The value x;y=z&w holds characters that separate fields in a form, so it arrives whole only if
  // it is escaped and unescaped correctly. The two "b" fields would merge if the server kept a
  // map.
  client.PostForm("Vehicle/checkConnection",
                  {{"b", "2"}, {"a", "x;y=z&w"}, {"b", "3"}, {"json", R"({"k":"v"})"}, {"empty", ""}});
  auto log = server.Sim().Log();
  // Stops the test here if nothing was logged, since the lines below index the first entry.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_THAT(log[0].form, ElementsAre(Pair("b", "2"), Pair("a", "x;y=z&w"), Pair("b", "3"),
                                       Pair("json", R"({"k":"v"})"), Pair("empty", "")));
  // A form is logged as its fields, not a second time as raw text.
  EXPECT_EQ(log[0].body, "");
}

TEST_F(SimApiTest, JsonBodyIsKeptWholeAndTheRegistrationSaved) {
  // The two raw strings join into one body. Its "obs" text holds ; = and &, which would cut it
  // apart if the body were read as a form.
  const std::string body =
      R"({"register_data":{"id":0,"placa":"ABC1D23","obs":"a;b=c&d","fotos":["1.jpg"]},)"
      R"("user":{"id":0,"name":""},"vehicle_id":0,"language":"pt_br","country":"BR"})";
  ordered_json reply = Json(client.PutJson("VehicleRegister/saveVehicleRegisterInfo", body));
  EXPECT_THAT(Keys(reply), ElementsAre("success", "message", "id", "name"));
  EXPECT_TRUE(reply["success"].get<bool>());
  int id = reply["id"].get<int>();
  auto log = server.Sim().Log();
  ASSERT_EQ(log.size(), 1u);
  // Compared as text, so even reformatted JSON with the same content would fail.
  EXPECT_EQ(log[0].body, body);
  EXPECT_EQ(log[0].method, "PUT");
  // Looks past the reply into the server's state, to show that the registration was stored under
  // the id it answered. The sent id was 0, and the server chose this one.
  auto saved = server.Sim().State().Registration(id);
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["obs"], "a;b=c&d");

  // Saving again with its id keeps the id.
  ordered_json again = Json(client.PutJson("VehicleRegister/saveVehicleRegisterInfo",
                                           R"({"register_data":{"id":)" + std::to_string(id) + "}}"));
  // The second save sends a register_data with nothing but the id, which is enough to address the
  // same record.
  EXPECT_EQ(again["id"].get<int>(), id);
}

TEST_F(SimApiTest, RegistrationSentAsAFormIsRefused) {
  ordered_json reply =
      Json(client.PostForm("VehicleRegister/saveVehicleRegisterInfo", {{"register_data", "{}"}}));
  // The refusal is a normal JSON reply with success false, not an HTTP error, so Json() can read
  // it.
  EXPECT_FALSE(reply["success"].get<bool>());
}

TEST_F(SimApiTest, RatingsAreKeptOnlyForARegistrationAndOneToFiveStars) {
  struct Case {
    std::vector<platform::net::FormField> form;
    bool kept;
  };
  // The ratings sit on the edges of the range: 1 and 5 are kept, 0 and 6 are refused. The rest
  // cover a register id of 0, a missing id and a rate that is not a number.
  const std::vector<Case> cases = {
      {{{"register_id", "7"}, {"rate", "5"}, {"comment", "good"}}, true},
      {{{"register_id", "8"}, {"rate", "1"}}, true},
      {{{"register_id", "0"}, {"rate", "3"}}, false},
      {{{"rate", "3"}}, false},
      {{{"register_id", "7"}, {"rate", "0"}}, false},
      {{{"register_id", "7"}, {"rate", "6"}}, false},
      {{{"register_id", "7"}, {"rate", "three"}}, false},
  };
  for (const Case& c : cases) {
    ordered_json reply = Json(client.PostForm("VehicleRegister/sendRate", c.form));
    // Prints the reply on failure, as the loop gives no other hint of which case broke.
    EXPECT_EQ(reply["success"], c.kept) << reply.dump();
    if (!c.kept) {
      EXPECT_EQ(reply["message"], "invalid_data");
    }
  }
  ordered_json ratings = Json(client.Control(platform::net::HttpMethod::Get, "rates"));
  // Of the seven cases sent only the first two are stored, in the order they came.
  ASSERT_EQ(ratings.size(), 2u);
  EXPECT_EQ(ratings[0], (ordered_json{{"register_id", 7}, {"rate", 5}, {"comment", "good"}}));
  // This case sent no comment, and the list shows it as null instead of leaving the key out.
  EXPECT_EQ(ratings[1], (ordered_json{{"register_id", 8}, {"rate", 1}, {"comment", nullptr}}));
}

TEST_F(SimApiTest, SearchInfoFiltersByCountryAndBrand) {
  ordered_json all = Json(client.PostForm("Search/getSearchInfo", {{"country", "BR"}}));
  // Asks for brand 1 alone. The empty model and name lists must not filter, or no vehicle would be
  // left.
  ordered_json vw = Json(client.PostForm(
      "Search/getSearchInfo", {{"filters", R"({"brand":[1],"model":[],"names":[]})"}, {"country", "BR"}}));
  ordered_json peru = Json(client.PostForm("Search/getSearchInfo", {{"country", "PE"}}));
  EXPECT_THAT(Keys(all), ElementsAre("values", "int_values", "min_value", "max_value",
                                     "limit_min_value", "limit_max_value"));
  // Without this the loop over the results could pass by never running.
  ASSERT_FALSE(vw["values"].empty());
  // Strictly fewer than without the filter, which shows that the brand really narrowed the result.
  EXPECT_LT(vw["values"].size(), all["values"].size());
  EXPECT_FALSE(peru["values"].empty());
  for (const auto& entry : vw["values"]) {
    EXPECT_THAT(Keys(entry), ElementsAre("id", "nome"));
    // Looks each id up in the server's own data, because the reply carries only an id and a name
    // and cannot prove the brand.
    EXPECT_EQ(server.Sim().Data().FindVehicle(entry["id"].get<int>())->details["marca_id"], 1);
  }
  for (const auto& entry : peru["values"]) {
    EXPECT_EQ(server.Sim().Data().FindVehicle(entry["id"].get<int>())->country, "PE");
  }
  // The limits must enclose the values found: the lowest limit is not above the minimum, and the
  // highest is not below the maximum, even for the filtered search.
  EXPECT_LE(all["limit_min_value"].get<int>(), all["min_value"].get<int>());
  EXPECT_LE(vw["max_value"].get<int>(), all["limit_max_value"].get<int>());
}

TEST_F(SimApiTest, UnreadableFiltersAreABadRequest) {
  // The status is read from the raw response, since this error is told by HTTP and not by a
  // success flag.
  auto response = client.PostForm("Search/getSearchInfo", {{"filters", "{not json"}});
  EXPECT_EQ(response.status, 400);
}

TEST_F(SimApiTest, VehiclesComeAsListEntriesInTheAskedOrder) {
  ordered_json reply = Json(client.PostForm(
      "Search/getVehicles", {{"vehicle_ids", R"({"values":[],"int_values":[1005,1001,99999]})"}}));
  // Three ids were asked for and 99999 is unknown, so it is dropped without leaving a gap. 1005
  // stays ahead of 1001, which rules out sorting by id.
  ASSERT_EQ(reply["results"].size(), 2u);
  EXPECT_EQ(reply["results"][0]["id"], 1005);
  EXPECT_EQ(reply["results"][1]["id"], 1001);
  EXPECT_THAT(Keys(reply["results"][0]),
              ElementsAreArray({"id", "cliente_id", "situacao_id", "ano_fabricacao", "ano_modelo",
                                "versao_id", "quilometragem", "valor", "valor_fipe", "garantia_varko",
                                "garantia", "inspecionado", "motor", "endereco_veiculo", "nome_modelo",
                                "nome_marca", "versao", "nome_versao", "cambio", "galeria",
                                "isFavorite", "imageLink"}));
}

TEST_F(SimApiTest, VehiclePageRecordHasEveryKeyInOrder) {
  ordered_json page = Json(client.PostForm("Vehicle/getVehicle", {{"vehicle_id", "1002"}, {"user_id", "1"}}));
  EXPECT_THAT(Keys(page),
              ElementsAreArray(
                  {"id", "app_user_id", "unidade_id", "cliente_id", "situacao_id", "exibir_site",
                   "ano_fabricacao", "ano_modelo", "cavalos_potencia", "quilometragem", "valor",
                   "garantia_varko", "garantia", "inspecionado", "data_inspecao", "motor", "nome",
                   "versao", "nome_versao", "interno_360_pasta", "externo_360_pasta",
                   "aberto_360_pasta", "galeria", "galeria_link", "galeria_link_full",
                   "galeria_link_small", "galeria_inspecao", "thumb_chat", "informacao_veiculo",
                   "endereco_veiculo", "modelo_id", "combustivel_id", "cambio_id", "cor_externa_id",
                   "marca_id", "modelo", "combustivel", "cambio", "cor_externa", "marca", "deeplink",
                   "interno_360_imagem", "interno_360_imagem_link", "interno_360_imagem_link_full",
                   "externo_360_imagens", "externo_360_imagens_link", "externo_360_imagens_link_full",
                   "has_interno_360", "has_externo_360", "has_aberto_360", "processing_360",
                   "avarias", "security", "comfort", "technology", "inspection", "isFavorite"}));
  EXPECT_EQ(page["id"], 1002);
  auto unknown = client.PostForm("Vehicle/getVehicle", {{"vehicle_id", "42"}});
  // An unknown vehicle is answered with the bare text false, so the caller has to tell it from a
  // page record before reading keys.
  EXPECT_EQ(unknown.body, "false");
}

TEST_F(SimApiTest, EnvironmentSubdomainServesTheSameApi) {
  auto response = client.PostFormTo("hml.api.localhost", "Vehicle/checkConnection", {});
  EXPECT_TRUE(response.ok) << response.error;
  auto log = server.Sim().Log();
  ASSERT_EQ(log.size(), 1u);
  // The log keeps the host as asked, which shows that the request really came in under the
  // subdomain.
  EXPECT_EQ(log[0].host, "hml.api.localhost");
  EXPECT_EQ(log[0].endpoint, "Vehicle/checkConnection");
}

TEST_F(SimApiTest, UnknownEndpointAndUnknownHostAnswer404) {
  EXPECT_EQ(client.PostForm("User/doesNotExist", {}).status, 404);
  // Plain "localhost" carries only the control API.
  EXPECT_EQ(client.PostFormTo("localhost", "Vehicle/checkConnection", {}).status, 404);
}

TEST_F(SimApiTest, ScriptedRepliesAreUsedInOrderThenTheUsualAnswer) {
  // Queues two replies for this endpoint. The first two requests use them up, one each, and the
  // third gets the real record of vehicle 1001.
  server.Sim().Script("Vehicle/getVehicle",
                      {ScriptedReply::Marker("false"), ScriptedReply::Status(500, "x")});
  EXPECT_EQ(client.PostForm("Vehicle/getVehicle", {{"vehicle_id", "1001"}}).body, "false");
  EXPECT_EQ(client.PostForm("Vehicle/getVehicle", {{"vehicle_id", "1001"}}).status, 500);
  EXPECT_EQ(Json(client.PostForm("Vehicle/getVehicle", {{"vehicle_id", "1001"}}))["id"], 1001);
}

TEST_F(SimApiTest, MediaHostServesFilesAndNothingOutsideItsFolder) {
  platform::net::HttpClient http(server.ClientConfig());
  platform::net::HttpRequest request;
  request.url = server.Sim().Url("media.localhost", "/register/image/exterior_front.png");
  auto found = test_support::RunOne(http, request);
  EXPECT_TRUE(found.ok) << found.error;
  EXPECT_EQ(found.Header("Content-Type").value_or(""), "image/png");
  // %2e%2e is an encoded "..", so a server that decoded the path and joined it to its folder would
  // step out of it. The answer must be 404, the same as for a file that does not exist.
  request.url = server.Sim().Url("media.localhost", "/%2e%2e/data/users.json");
  EXPECT_EQ(test_support::RunOne(http, request).status, 404);
  request.url = server.Sim().Url("media.localhost", "/register/image/none.png");
  EXPECT_EQ(test_support::RunOne(http, request).status, 404);
}

}  // namespace
}  // namespace operator_sim
