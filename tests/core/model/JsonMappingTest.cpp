/*
 * Pins down how the records of DatabaseModel are read from and written to JSON. FromJson either
 * returns a new record or fills an existing one, and in both forms a bad field affects only itself
 * while a body that is not a readable object gives nothing. ToJson is checked against exact text,
 * covering key order, float form, escaping and the fields kept out of the output. Several tests
 * feed written text back into the reader, so the two directions must stay in step. Parameterised
 * suites hold the tables of values, and the last tests cover large and deeply nested bodies.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/model/DatabaseModel.h"
#include "platform/runtime/BoundedJson.h"

namespace {

using namespace DatabaseModel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Uses ordered_json because the plain json type sorts its keys, which would hide the order they
// were written in.
std::vector<std::string> KeysOf(const std::string& text) {
  std::vector<std::string> keys;
  const auto parsed = nlohmann::ordered_json::parse(text);
  for (const auto& item : parsed.items()) keys.push_back(item.key());
  return keys;
}

TEST(JsonMappingRead, AbsentKeysKeepConstructorValues) {
  const auto contract = FromJson<ContractInfo>(R"({"user_id": 5, "nome_contratante": "Ana"})");
  ASSERT_TRUE(contract);
  EXPECT_EQ(contract->user_id, 5);
  EXPECT_EQ(contract->nome_contratante, "Ana");
  // A single space is the constructor's value here, not an empty string, and an absent key must
  // leave it alone.
  EXPECT_EQ(contract->aviso_nao_proprietario, " ");
  EXPECT_EQ(contract->email_licenciado, " ");
  EXPECT_EQ(contract->display_informacao_aceite, "none");

  const auto category = FromJson<SearchCategory>("{}");
  ASSERT_TRUE(category);
  EXPECT_THAT(category->values, IsEmpty());
}

TEST(JsonMappingRead, ReadingIntoARecordChangesOnlyTheKeysGiven) {
  // The email and id are set beforehand, so a reader that rebuilt the record instead of updating
  // it would lose them. The unknown key also shows that nested content is skipped whole.
  User user("ana@example.test");
  user.id = 9;
  ASSERT_TRUE(FromJson(R"({"name": "Ana", "unknown": {"deep": [1, 2, {"x": null}]}})", user));
  EXPECT_EQ(user.id, 9);
  EXPECT_EQ(user.email, "ana@example.test");
  EXPECT_EQ(user.name, "Ana");
}

TEST(JsonMappingRead, UnknownKeysAreIgnoredAndCaseMatters) {
  const auto user = FromJson<User>(R"({"ID": 4, "Name": "x", "id": 3, "extra": [1, 2]})");
  ASSERT_TRUE(user);
  // "ID" comes first with 4 but matches no field, so only the lowercase key counts.
  EXPECT_EQ(user->id, 3);
  EXPECT_EQ(user->name, "");
}

// Holds the JSON text and the values the user must have after reading, kept fields included.
struct WrongTypeCase {
  const char* json;
  int id;
  std::string name;
  bool isAuthenticated;
  UserMode mode;
};

// gtest finds this through the argument's type and prints the JSON text instead of the raw bytes
// of the struct.
void PrintTo(const WrongTypeCase& c, std::ostream* os) { *os << c.json; }

class UserFieldReading : public ::testing::TestWithParam<WrongTypeCase> {};

// A field given a value of another type keeps its value; the other fields are still read.
TEST_P(UserFieldReading, ReadsWhatFitsAndKeepsTheRest) {
  // The starting values differ from what the cases supply, so a kept field can be told from one
  // that was read: id 11 means untouched, while 0 means an integer out of range.
  User user;
  user.id = 11;
  user.name = "before";
  user.current_mode = UserMode::Normal;
  ASSERT_TRUE(FromJson(GetParam().json, user)) << GetParam().json;
  EXPECT_EQ(user.id, GetParam().id) << GetParam().json;
  EXPECT_EQ(user.name, GetParam().name) << GetParam().json;
  EXPECT_EQ(user.is_authenticated, GetParam().isAuthenticated) << GetParam().json;
  EXPECT_EQ(user.current_mode, GetParam().mode) << GetParam().json;
}

// Three outcomes for id: another type or a fraction such as 3.5 keeps 11, a whole value such as
// 7.0 is taken as 7, and an integer beyond 32 bits becomes 0. So 2147483647 is read but 2147483648
// gives 0. A repeated key takes its last value, and the number 1 does not count as true.
INSTANTIATE_TEST_SUITE_P(
    Types, UserFieldReading,
    ::testing::Values(
        WrongTypeCase{R"({"id": "7", "name": "Ana"})", 11, "Ana", false, UserMode::Normal},
        WrongTypeCase{R"({"id": 7, "name": 12})", 7, "before", false, UserMode::Normal},
        WrongTypeCase{R"({"name": null, "is_authenticated": 1})", 11, "before", false, UserMode::Normal},
        WrongTypeCase{R"({"is_authenticated": true, "current_mode": 2})", 11, "before", true, UserMode::Studio},
        WrongTypeCase{R"({"current_mode": "2", "id": [1]})", 11, "before", false, UserMode::Normal},
        WrongTypeCase{R"({"id": 3.5})", 11, "before", false, UserMode::Normal},
        WrongTypeCase{R"({"id": 7.0})", 7, "before", false, UserMode::Normal},
        WrongTypeCase{R"({"id": 2147483647})", 2147483647, "before", false, UserMode::Normal},
        WrongTypeCase{R"({"id": -2147483648})", INT_MIN, "before", false, UserMode::Normal},
        WrongTypeCase{R"({"id": 2147483648})", 0, "before", false, UserMode::Normal},
        WrongTypeCase{R"({"id": -2147483649})", 0, "before", false, UserMode::Normal},
        WrongTypeCase{R"({"id": 18446744073709551615})", 0, "before", false, UserMode::Normal},
        WrongTypeCase{R"({"id": 123456789012345678901234567890})", 0, "before", false, UserMode::Normal},
        WrongTypeCase{R"({"id": -123456789012345678901234567890})", 0, "before", false, UserMode::Normal},
        WrongTypeCase{R"({"id": 1, "id": 2})", 2, "before", false, UserMode::Normal}));

// A number past a double's range once made the whole reply unreadable; it now degrades only its
// own field, and a text with invalid UTF-8 keeps its other characters.
TEST(JsonMappingRead, AHugeNumberOrBadBytesDegradeOnlyTheirField) {
  // The literal is split after \xff because a hex escape takes in all the hex digits that follow,
  // and the "a" of "at" is one.
  const auto cell = DatabaseModel::FromJson<DatabaseModel::VehicleCellDetails>(
      "{\"id\":5,\"valor\":1e400,\"valor_fipe\":-1E+999,\"quilometragem\":\"12\",\"nome_marca\":\"Fi\xff" "at\"}");
  ASSERT_TRUE(cell.has_value());
  EXPECT_EQ(cell->id, 5);
  // Both numbers are too large for a double and become 0, in either direction, while the fields
  // around them are read as usual.
  EXPECT_EQ(cell->valor, 0);
  EXPECT_EQ(cell->valor_fipe, 0);
  EXPECT_EQ(cell->quilometragem, "12");
  // The single invalid byte is replaced by U+FFFD, which takes the three bytes EF BF BD.
  EXPECT_EQ(cell->nome_marca, "Fi\xEF\xBF\xBD" "at");
  const auto chat = DatabaseModel::FromJson<DatabaseModel::DirectChatMessage>("{\"message\":\"ol\xe1" " mundo\",\"id\":3}");
  ASSERT_TRUE(chat.has_value());
  EXPECT_EQ(chat->message, "ol\xEF\xBF\xBD mundo");
}

TEST(JsonMappingRead, FloatsAcceptIntegersAndDegradeOutsideTheirRange) {
  VehicleRegisterInfo info;
  ASSERT_TRUE(FromJson(R"({"commission": 3})", info));
  EXPECT_EQ(info.commission, 3.0f);
  ASSERT_TRUE(FromJson(R"({"commission": 0.1})", info));
  EXPECT_EQ(info.commission, 0.1f);
  ASSERT_TRUE(FromJson(R"({"commission": 1e39})", info));
  // 1e39 fits in a double but exceeds the largest float, about 3.4e38, so it gives 0 and not
  // infinity.
  EXPECT_EQ(info.commission, 0.0f);
  // A value other than 0 is needed here to tell a kept field from one that was degraded to 0.
  info.commission = 2.5f;
  ASSERT_TRUE(FromJson(R"({"commission": "4"})", info));
  EXPECT_EQ(info.commission, 2.5f);
}

struct CountryCase {
  const char* json;
  CountryCode expected;
};

void PrintTo(const CountryCase& c, std::ostream* os) { *os << c.json; }

class CountryReading : public ::testing::TestWithParam<CountryCase> {};

TEST_P(CountryReading, ByNameOrNumber) {
  VehicleRegisterInfo info;
  // Starting from PE separates the two outcomes, because BR is both the default and the result for
  // an unknown number.
  info.country_code = CountryCode::PE;
  ASSERT_TRUE(FromJson(GetParam().json, info));
  EXPECT_EQ(info.country_code, GetParam().expected) << GetParam().json;
}

// Any of the numbers outside the enumeration gives BR, whereas an unknown name, a lowercase one or
// a boolean leaves the field as it was, which here means PE.
INSTANTIATE_TEST_SUITE_P(Country, CountryReading,
                         ::testing::Values(CountryCase{R"({"country_code": 1})", CountryCode::BR},
                                           CountryCase{R"({"country_code": 2})", CountryCode::PE},
                                           CountryCase{R"({"country_code": 3})", CountryCode::BR},
                                           CountryCase{R"({"country_code": 0})", CountryCode::BR},
                                           CountryCase{R"({"country_code": "BR"})", CountryCode::BR},
                                           CountryCase{R"({"country_code": "PE"})", CountryCode::PE},
                                           CountryCase{R"({"country_code": "br"})", CountryCode::PE},
                                           CountryCase{R"({"country_code": "XX"})", CountryCode::PE},
                                           CountryCase{R"({"country_code": true})", CountryCode::PE}));

// A country number outside the enumeration is read as BR, so the record then writes 1, and the
// default record holds BR so that writing and reading it again changes nothing.
TEST(JsonMappingRead, CountryOutsideTheEnumerationReadsBackStable) {
  const auto envelope = FromJson<RegisterInfoToSend>(R"({"register_data": {"country_code": 0}, "language": ""})");
  ASSERT_TRUE(envelope);
  EXPECT_EQ(envelope->register_data.country_code, CountryCode::BR);
  // The 0 was read as BR and is now written as 1, so the first text differs from the input but the
  // second equals the first.
  const auto written = ToJson(*envelope);
  const auto again = FromJson<RegisterInfoToSend>(written);
  ASSERT_TRUE(again);
  EXPECT_EQ(ToJson(*again), written);
  EXPECT_EQ(VehicleRegisterInfo{}.country_code, CountryCode::BR);
}

TEST(JsonMappingWrite, CountryIsWrittenAsItsNumber) {
  VehicleRegisterInfo info;
  info.country_code = CountryCode::PE;
  // The reader accepts names as well, but the writer puts out only the number.
  EXPECT_EQ(ToJsonValue(info)["country_code"], 2);
}

struct FloatCase {
  float value;
  const char* text;
};

void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.text; }

class FloatWriting : public ::testing::TestWithParam<FloatCase> {};

// Floats are written in their shortest round-trip form, not as the widened double.
TEST_P(FloatWriting, ShortestRoundTripForm) {
  // The expected text spells out the whole record, so this also fixes the order of the four keys
  // and the form of an untouched float, 0.0.
  VehicleFlaw flaw;
  flaw.x = GetParam().value;
  const auto written = ToJson(flaw);
  const std::string expected = std::string(R"({"x":)") + GetParam().text + R"(,"y":0.0,"texto":"","imagem_avaria":""})";
  EXPECT_EQ(written, expected);
  const auto back = FromJson<VehicleFlaw>(written);
  ASSERT_TRUE(back);
  // NaN and infinity are written as 0.0 and cannot come back, so only finite values are compared.
  // Comparing the bytes is stricter than ==, which would treat 0.0 and -0.0 as equal.
  if (std::isfinite(GetParam().value)) {
    EXPECT_EQ(std::memcmp(&back->x, &GetParam().value, sizeof(float)), 0);
  }
}

// Widened to a double, 0.1f would print as 0.10000000149011612; the shortest text that reads back
// to the same float is 0.1. Whole values keep a ".0", and the table reaches from the smallest
// subnormal, 1e-45, to the largest float.
INSTANTIATE_TEST_SUITE_P(
    Floats, FloatWriting,
    ::testing::Values(FloatCase{0.1f, "0.1"}, FloatCase{0.3f, "0.3"}, FloatCase{3.0f, "3.0"}, FloatCase{-2.5f, "-2.5"},
                      FloatCase{561.7866f, "561.7866"}, FloatCase{50.000004f, "50.000004"},
                      FloatCase{16777216.0f, "16777216.0"}, FloatCase{3.4028235e38f, "3.4028235e+38"},
                      FloatCase{1e-45f, "1e-45"}, FloatCase{std::numeric_limits<float>::quiet_NaN(), "0.0"},
                      FloatCase{std::numeric_limits<float>::infinity(), "0.0"}));

TEST(JsonMappingWrite, BaseFieldsComeFirstAndVariantsReadInAnyOrder) {
  const auto feedback =
      FromJson<SuccessFeedbackWithID>(R"({"name": "reg", "id": 42, "message": "saved", "success": true})");
  ASSERT_TRUE(feedback);
  EXPECT_TRUE(feedback->success);
  EXPECT_EQ(feedback->message, "saved");
  EXPECT_EQ(feedback->id, 42);
  EXPECT_EQ(feedback->name, "reg");
  EXPECT_EQ(ToJson(*feedback), R"({"success":true,"message":"saved","id":42,"name":"reg"})");

  // The order of this list is part of the check, so moving a field in the record's mapping makes
  // it fail.
  EXPECT_THAT(KeysOf(ToJson(VehicleSaleContract{})),
              ElementsAre("id", "vehicle_id", "varko_user_id", "seller_user_id", "buyer_user_id", "accepted_by_varko",
                          "accepted_by_seller", "accepted_by_buyer", "new_contract_generated", "contract_url",
                          "new_contract_url", "new_contract_accepted_by_varko", "new_contract_accepted_by_seller",
                          "new_contract_accepted_by_buyer"));
}

TEST(JsonMappingWrite, RuntimeOnlyFieldsAreNeitherWrittenNorRead) {
  VehicleFlaw flaw;
  flaw.x = 10.5f;
  flaw.texto = "risco";
  flaw.image_link = "https://x/a.jpg";
  flaw.positionDefined = true;
  flaw.markedForDelete = true;
  flaw.true_position = {1.0f, 2.0f};
  // Of the values set above, only x and texto reach the text; y and imagem_avaria appear with
  // their defaults.
  EXPECT_EQ(ToJson(flaw), R"({"x":10.5,"y":0.0,"texto":"risco","imagem_avaria":""})");

  // The same names are ignored when they arrive from outside, so a reply cannot set these fields.
  const auto read = FromJson<VehicleFlaw>(R"({"image_link": "x", "positionDefined": true, "markedForDelete": true})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->image_link, "");
  EXPECT_FALSE(read->positionDefined);
  EXPECT_FALSE(read->markedForDelete);

  VehicleRegisterInfo info;
  // Gives the nested user a recognisable id, so that a writer which copied it into client_user_id
  // would show 77 and not 0 below.
  info.client_user.id = 77;
  info.garantia_pavento = true;
  const auto keys = KeysOf(ToJson(info));
  for (const char* key : {"contract_info", "client_user", "garantia_pavento", "garantia_premium_pavento"}) {
    EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0) << key;
  }
  const auto body = nlohmann::json::parse(ToJson(info));
  EXPECT_EQ(body["client_user_id"], 0);
  EXPECT_EQ(body["request_id"], 0);
}

TEST(JsonMappingWrite, EnvelopeCarriesAnEmptyUserRecord) {
  VehicleRegisterInfo registration;
  registration.id = 31;
  const RegisterInfoToSend envelope(registration, "pt_br", "BR");
  const auto body = nlohmann::ordered_json::parse(ToJson(envelope));
  EXPECT_EQ(body["register_data"]["id"], 31);
  // The constructor fills only the registration, language and country. The user stays at its
  // defaults, and vehicle_id stays 0 although the registration's id is 31.
  EXPECT_EQ(body["user"]["id"], 0);
  EXPECT_EQ(body["user"]["phone"], "");
  // Adding or removing a written field of User changes this count, so the number has to be updated
  // together with the record.
  EXPECT_EQ(body["user"].size(), 33u);
  EXPECT_EQ(body["vehicle_id"], 0);
  EXPECT_EQ(body["language"], "pt_br");
  EXPECT_EQ(body["country"], "BR");
}

TEST(JsonMappingRead, NestedRecordsAndListsOfRecords) {
  const auto list = FromJson<VehiclesList>(R"({"results": [
      {"id": 1, "galeria": ["a.jpg", "b.jpg"], "valor": 50000, "isFavorite": true},
      {"id": 2, "nome_marca": "Fiat"}]})");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->results.size(), 2u);
  EXPECT_THAT(list->results[0].galeria, ElementsAre("a.jpg", "b.jpg"));
  EXPECT_EQ(list->results[0].valor, 50000);
  EXPECT_TRUE(list->results[0].isFavorite);
  EXPECT_EQ(list->results[1].nome_marca, "Fiat");
  // The second record has no galeria key, and nothing from the first record leaks into it.
  EXPECT_THAT(list->results[1].galeria, IsEmpty());

  const auto chats = FromJson<DirectChatsList>(
      R"({"chats": [{"id": 3, "last_message": {"id": 8, "message_type": 2, "message": "Olá", "was_read": true}}]})");
  ASSERT_TRUE(chats);
  ASSERT_EQ(chats->chats.size(), 1u);
  EXPECT_EQ(chats->chats[0].last_message.id, 8);
  EXPECT_EQ(chats->chats[0].last_message.message_type, DirectChatMessageType::Answer);
  EXPECT_EQ(chats->chats[0].last_message.message, "Olá");
  // An absent nested record stays without a value instead of becoming an empty one.
  EXPECT_FALSE(chats->chats[0].chat_object.has_value());

  const auto vehicle = FromJson<VehicleDetails>(R"({"avarias": [{"x": 12.5, "y": 80, "texto": "t"}],
      "security": {"values": [{"id": 4, "nome": "ABS"}]}, "inspection": {"pneus": {"pneu_step": 90}}})");
  ASSERT_TRUE(vehicle);
  ASSERT_EQ(vehicle->avarias.size(), 1u);
  EXPECT_EQ(vehicle->avarias[0].x, 12.5f);
  // The integer 80 fills a float field inside a list of records just as it does at the top level.
  EXPECT_EQ(vehicle->avarias[0].y, 80.0f);
  ASSERT_EQ(vehicle->security.values.size(), 1u);
  EXPECT_EQ(vehicle->security.values[0].nome, "ABS");
  EXPECT_EQ(vehicle->inspection.pneus.pneu_step, 90);
}

TEST(JsonMappingRead, ListElementsOfTheWrongTypeAreLeftOut) {
  const auto recents = FromJson<RecentsFeedback>(R"({"success": true, "recents": [1, "2", 3.5, null, 4]})");
  ASSERT_TRUE(recents);
  // A list element that does not fit is dropped, not replaced by a default: "2", 3.5 and null go,
  // and 1 and 4 keep their order. Positions in the result may therefore differ from those in the
  // text.
  EXPECT_THAT(recents->recents, ElementsAre(1, 4));

  const auto category = FromJson<SearchCategory>(R"({"values": [{"id": 1}, 7, "x", [], {"id": 2}]})");
  ASSERT_TRUE(category);
  ASSERT_EQ(category->values.size(), 2u);
  EXPECT_EQ(category->values[1].id, 2);
}

TEST(JsonMappingRead, ListsThatAreNotArraysStayEmpty) {
  // None of the three is an array, yet the body as a whole still reads; only the list stays empty.
  for (const char* text : {R"({"results": null})", R"({"results": {}})", R"({"results": "x"})"}) {
    const auto list = FromJson<VehiclesList>(text);
    ASSERT_TRUE(list) << text;
    EXPECT_THAT(list->results, IsEmpty()) << text;
  }
}

TEST(JsonMappingRead, OptionalListsTellAbsentFromEmpty) {
  const auto absent = FromJson<VehicleDetails>(R"({"id": 1})");
  ASSERT_TRUE(absent);
  EXPECT_FALSE(absent->galeria.has_value());
  EXPECT_FALSE(absent->externo_360_imagens.has_value());

  const auto empty = FromJson<VehicleDetails>(R"({"galeria": [], "externo_360_imagens": null})");
  ASSERT_TRUE(empty);
  ASSERT_TRUE(empty->galeria.has_value());
  EXPECT_THAT(*empty->galeria, IsEmpty());
  // An explicit null counts as absent, unlike the empty array, which gives a list with no
  // elements.
  EXPECT_FALSE(empty->externo_360_imagens.has_value());

  // The difference is lost on writing, because an absent list is also put out as []. Reading that
  // text back therefore gives a present, empty list.
  const auto body = nlohmann::json::parse(ToJson(*absent));
  EXPECT_EQ(body["galeria"], nlohmann::json::array());
  EXPECT_EQ(body["externo_360_imagens"], nlohmann::json::array());
}

TEST(JsonMappingRead, RoundTripKeepsEveryWrittenField) {
  VehicleRegisterInfo info;
  info.id = 5;
  info.country_code = CountryCode::PE;
  info.commission = 3.7f;
  // Quotes, accented letters, a semicolon and an equals sign check that the text is neither cut
  // nor escaped twice.
  info.name = "José \"Zé\" da Silva; a=b";
  info.flaws.push_back({});
  info.flaws.back().x = 33.3f;
  info.flaws.back().imagem_avaria = "f.jpg";
  info.exterior_gallery = {"e1.jpg", "e2.jpg"};
  info.contract_accepted = true;
  const auto text = ToJson(info);
  const auto back = FromJson<VehicleRegisterInfo>(text);
  ASSERT_TRUE(back);
  // Comparing the two texts covers each field that is written, including those the test never
  // sets; the checks below pin two values directly.
  EXPECT_EQ(ToJson(*back), text);
  EXPECT_EQ(back->name, info.name);
  EXPECT_EQ(back->flaws[0].x, 33.3f);
}

TEST(JsonMappingWrite, InvalidUtf8IsReplacedInsteadOfFailing) {
  User user;
  user.name = std::string("A\xff\xfe", 3);
  const auto text = ToJson(user);
  ASSERT_FALSE(text.empty());
  const auto back = FromJson<User>(text);
  ASSERT_TRUE(back);
  // Each of the two invalid bytes gets its own replacement character, so they are not merged into
  // one.
  EXPECT_EQ(back->name, "A\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Texts are written straight to the output; each must read exactly as nlohmann's own dump of
// the same text, escapes and replaced invalid UTF-8 included.
TEST(JsonMappingWrite, TextsAreEscapedAsTheJsonLibraryEscapesThem) {
  // The explicit length 6 keeps the nul inside its text; without it the string would end at "nul".
  // The later entries are malformed UTF-8 of different kinds: stray, overlong, surrogate, out of
  // range and cut short, the last of them right at the end of the text.
  const std::vector<std::string> texts = {
      "", "plain", "quote \" and backslash \\", "tab\tnew\nline\rcr\bbs\fff", std::string("nul\0in", 6),
      "\x01\x1f\x7f", "S\xC3\xA3o Paulo \xE2\x82\xAC \xF0\x9F\x9A\x97", "lone \x80 continuation",
      "overlong \xC0\x80", "surrogate \xED\xA0\x80", "past range \xF4\x90\x80\x80 \xF5", "cut \xE2\x82",
      "cut at end \xF0\x9F\x9A"};
  for (const auto& text : texts) {
    VehicleFlaw flaw;
    flaw.texto = text;
    // The library's dump runs with no indentation, with non-ASCII characters left as they are and
    // with replacement of invalid bytes; the writer has to match exactly these settings.
    const std::string expected =
        R"({"x":0.0,"y":0.0,"texto":)" +
        nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + R"(,"imagem_avaria":""})";
    EXPECT_EQ(ToJson(flaw), expected) << text;
  }
}

// Holds a function instead of the text, so the ten-megabyte inputs are built only when their test
// runs and not when the suite is registered.
struct BadInputCase {
  const char* name;
  std::string (*make)();
};

void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, GivesNoRecord) {
  const auto text = GetParam().make();
  EXPECT_FALSE(FromJson<User>(text).has_value());
  EXPECT_FALSE(FromJson<VehicleDetails>(text).has_value());
  // The record is filled first to show that a refused body leaves it as it was, not partly
  // overwritten or reset.
  SuccessFeedback feedback(true);
  feedback.message = "kept";
  EXPECT_FALSE(FromJson(text, feedback));
  EXPECT_TRUE(feedback.success);
  EXPECT_EQ(feedback.message, "kept");
}

// Takes a complete, valid record and keeps the first half, so the text begins correctly but its
// closing brace is missing.
std::string Truncated() {
  VehicleDetails details;
  details.galeria = std::vector<std::string>{"a.jpg", "b.jpg"};
  const auto text = ToJson(details);
  return text.substr(0, text.size() / 2);
}

constexpr std::size_t kTenMegabytes = 10 * 1024 * 1024;

// The inputs fail for different reasons. Some are not JSON at all; others, such as the list, the
// text, the number and null, are valid JSON but not an object. The 300 nested arrays are balanced
// and sit under an unknown key, so only the depth limit can refuse them. The lambda at the end
// turns each name into part of the test's name, so names must be unique and contain only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadInput,
    ::testing::Values(
        BadInputCase{"Empty", [] { return std::string(); }},
        BadInputCase{"NotJson", [] { return std::string("not json"); }},
        BadInputCase{"NothingFound", [] { return std::string("false"); }},
        BadInputCase{"TimeOut", [] { return std::string("timeOut"); }},
        BadInputCase{"RequestError", [] { return std::string("request-error: HTTP/1.1 500 Internal Server Error"); }},
        BadInputCase{"List", [] { return std::string("[1, 2]"); }},
        BadInputCase{"Text", [] { return std::string(R"("text")"); }},
        BadInputCase{"Number", [] { return std::string("42"); }},
        BadInputCase{"Null", [] { return std::string("null"); }},
        BadInputCase{"OpenBrace", [] { return std::string("{"); }},
        BadInputCase{"MissingValue", [] { return std::string(R"({"id":)"); }},
        BadInputCase{"Trailing", [] { return std::string(R"({"id": 1} trailing)"); }},
        BadInputCase{"EmbeddedNul", [] { return std::string("{\"id\": 1\0}", 10); }},
        BadInputCase{"NestedPastTheDepthLimit", [] { return R"({"id": 6, "deep": )" + std::string(300, '[') + std::string(300, ']') + "}"; }},
        BadInputCase{"TruncatedRecord", Truncated},
        BadInputCase{"DeeplyNestedOpenBrackets", [] { return std::string(100000, '['); }},
        BadInputCase{"TenMegabytesOfLetters", [] { return std::string(kTenMegabytes, 'x'); }},
        BadInputCase{"TenMegabyteList", [] { return "[" + std::string(kTenMegabytes, ' ') + "]"; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonMappingRead, LargeBodyWithUnknownContentIsRead) {
  // The large text belongs to an unknown key between two known ones, so the reader has to get past
  // it to reach name.
  std::string text = R"({"id": 5, "blob": ")" + std::string(10 * 1024 * 1024, 'a') + R"(", "name": "Ana"})";
  const auto user = FromJson<User>(text);
  ASSERT_TRUE(user);
  EXPECT_EQ(user->id, 5);
  EXPECT_EQ(user->name, "Ana");

  // Nesting is bounded, whatever the size: past the depth limit a body is unreadable.
  std::string deep = R"({"id": 6, "deep": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // The brackets are balanced, so the depth alone makes this body unreadable, even though the key
  // is unknown.
  EXPECT_FALSE(FromJson<User>(deep));
  // The outer object takes one level, so MAX_JSON_DEPTH - 1 arrays reach exactly the limit, which
  // must still be accepted.
  std::string nested = R"({"id": 6, "deep": )" + std::string(varko::MAX_JSON_DEPTH - 1, '[') +
                       std::string(varko::MAX_JSON_DEPTH - 1, ']') + "}";
  const auto nestedUser = FromJson<User>(nested);
  ASSERT_TRUE(nestedUser);
  EXPECT_EQ(nestedUser->id, 6);
}

}  // namespace
