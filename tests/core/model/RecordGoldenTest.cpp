/*
 * Holds the JSON written by the database records to exact expected texts. Larger records are
 * compared with golden files under the source directory, both when written from defaults and after
 * a read and rewrite; smaller ones are compared with literals in the code. Compile-time field
 * counts guard some of the widest records as well. A change to a field's name, order or default
 * therefore has to be made in the record and in its expected text together.
 */
#include <fstream>
#include <functional>
#include <sstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/model/DatabaseModel.h"

namespace {

using namespace DatabaseModel;

// Fields() appears inside decltype only, so it isn't called; the count comes from its return type
// at compile time.
template <class T>
constexpr std::size_t FieldCount() {
  return std::tuple_size_v<decltype(T::Fields())>;
}

// Adding or removing a field in one of these records stops the build until its count is changed
// here.
static_assert(FieldCount<User>() == 33);
static_assert(FieldCount<VehicleCellDetails>() == 22);
static_assert(FieldCount<VehicleDetails>() == 57);
static_assert(FieldCount<VehicleRegisterInfo>() == 84);
static_assert(FieldCount<ContractInfo>() == 55);
static_assert(FieldCount<CRLV>() == 34);
static_assert(FieldCount<CNH>() == 20);
static_assert(FieldCount<ActiveSearchValues>() == 19);
static_assert(FieldCount<FullSearchCategory>() == 17);

// A file that can't be opened gives an empty string, which MatchesGoldenText tests for before it
// parses.
std::string ReadGolden(const std::string& name) {
  std::ifstream file(std::string(VARKO_SOURCE_DIR) + "/tests/core/model/golden/" + name + ".json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The two functions hide the record type, so records of different types can share one parameter
// list.
struct GoldenCase {
  std::string name;
  std::function<std::string()> write;
  std::function<std::string(const std::string&)> readAndWrite;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class DefaultRecordGolden : public ::testing::TestWithParam<GoldenCase> {};

// A default record writes every field, in declaration order, with its constructor value.
TEST_P(DefaultRecordGolden, MatchesGoldenText) {
  const auto golden = ReadGolden(GetParam().name);
  ASSERT_FALSE(golden.empty()) << GetParam().name;
  // Parsing and dumping strips the file's layout, so a golden file may be indented freely;
  // ordered_json keeps the key order, which stays part of the comparison.
  const auto expected = nlohmann::ordered_json::parse(golden).dump();
  EXPECT_EQ(GetParam().write(), expected);
}

// Reading the golden text and writing it again gives the same text.
TEST_P(DefaultRecordGolden, ReadsBackToTheSameText) {
  // An empty golden text makes parse throw, which GoogleTest reports as a failure of this case.
  const auto expected = nlohmann::ordered_json::parse(ReadGolden(GetParam().name)).dump();
  EXPECT_EQ(GetParam().readAndWrite(expected), expected);
}

// T has to be named by the caller, since no argument carries it. A failed read returns an empty
// string, which no dumped JSON equals, so it shows up as a mismatch.
template <class T>
GoldenCase Case(std::string name) {
  return {std::move(name), [] { return ToJson(T{}); },
          [](const std::string& text) {
            const auto record = FromJson<T>(text);
            return record ? ToJson(*record) : std::string();
          }};
}

// Each name serves as golden file name and as test name, so it has to match a file and use
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Records, DefaultRecordGolden,
    ::testing::Values(Case<User>("User"), Case<VehicleCellDetails>("VehicleCellDetails"),
                      Case<VehicleDetails>("VehicleDetails"), Case<VehicleRegisterInfo>("VehicleRegisterInfo"),
                      Case<ContractInfo>("ContractInfo"), Case<RegisterInfoToSend>("RegisterInfoToSend"),
                      Case<ActiveSearchValues>("ActiveSearchValues"), Case<FullSearchCategory>("FullSearchCategory"),
                      Case<VehicleInspection>("VehicleInspection"), Case<CRLV>("CRLV"), Case<CNH>("CNH"),
                      Case<DirectChat>("DirectChat"), Case<VehicleSaleContract>("VehicleSaleContract"),
                      Case<VehicleWithdrawalTerm>("VehicleWithdrawalTerm")),
    [](const auto& info) { return info.param.name; });

// written is computed while the parameter list is built, before the test body runs; expected
// points at a string literal and needs no owner.
struct SmallCase {
  const char* name;
  std::string written;
  const char* expected;
};

void PrintTo(const SmallCase& c, std::ostream* os) { *os << c.name; }

class SmallRecordText : public ::testing::TestWithParam<SmallCase> {};

// The texts are compared byte for byte, without parsing, so 0 and 0.0 are different results.
TEST_P(SmallRecordText, WritesExactText) { EXPECT_EQ(GetParam().written, GetParam().expected); }

// Long expected texts are adjacent raw literals that the compiler joins with nothing between them.
// Not every default is zero or empty: AppInfo starts with os_type 1. The VehicleCommission row
// uses differing amounts and flags, so swapped fields would show.
INSTANTIATE_TEST_SUITE_P(
    Records, SmallRecordText,
    ::testing::Values(
        SmallCase{"SuccessFeedbackWithID", ToJson(SuccessFeedbackWithID{}),
                  R"({"success":false,"message":"","id":0,"name":""})"},
        SmallCase{"SuccessFeedbackWithUrl", ToJson(SuccessFeedbackWithUrl{}), R"({"success":false,"message":"","url":""})"},
        SmallCase{"TranslateFeedback", ToJson(TranslateFeedback{}),
                  R"({"success":false,"message":"","translate_version":0,"translate_url":""})"},
        SmallCase{"LocationFeedback", ToJson(LocationFeedback{}),
                  R"({"success":false,"message":"","ip":"","country_code":""})"},
        SmallCase{"AppInfo", ToJson(AppInfo{}), R"({"endpoint":"","version":"","country_code":"","os_type":1})"},
        SmallCase{"ARSettings", ToJson(ARSettings{}),
                  R"({"time_to_take_a_photo":0,"camera_photo_height":0,"margin_camera_distance":0,)"
                  R"("margin_camera_height":0,"margin_camera_vertical_angle":0.0,"margin_camera_horizontal_angle":0.0})"},
        SmallCase{"CameraStateResponse", ToJson(CameraStateResponse{}),
                  R"({"fingerprint":"","state":{"batteryLevel":0.0,"_captureStatus":"","_latestFileUrl":""}})"},
        SmallCase{"PictureMessageBody", ToJson(PictureMessageBody{"camera.takePicture"}),
                  R"({"name":"camera.takePicture"})"},
        SmallCase{"ObjectList", ToJson(ObjectList{}),
                  R"({"values":[],"int_values":[],"min_value":0,"max_value":0,"limit_min_value":0,"limit_max_value":0})"},
        SmallCase{"SearchCategory", ToJson(SearchCategory{}), R"({"values":[]})"},
        SmallCase{"VehiclesList", ToJson(VehiclesList{}), R"({"results":[]})"},
        SmallCase{"RecentsFeedback", ToJson(RecentsFeedback{}), R"({"success":false,"recents":[]})"},
        SmallCase{"Commissions", ToJson(Commissions{}), R"({"values":[]})"},
        SmallCase{"CommissionDetails", ToJson(CommissionDetails{}),
                  R"({"id":0,"commission":0.0,"commission_value":0,"fixed_value":false,"min_value":0,"max_value":0,"is_default":false})"},
        SmallCase{"VehicleCommission", ToJson(VehicleCommission(3900.0f, true, 3.0f, false, 130000)),
                  R"({"low_value":3900.0,"is_low_value_fixed":true,"high_value":3.0,"is_high_value_fixed":false,"value_threshold":130000})"},
        SmallCase{"SpecificationVersion", ToJson(SpecificationVersion{}),
                  R"({"dimensoes_largura":0,"dimensoes_bitola_traseira":0,"dimensoes_comprimento":0,)"
                  R"("dimensoes_altura":0,"dimensoes_distancia_entre_eixos":0,"tem_bitola_traseira":false})"},
        SmallCase{"CEP", ToJson(CEP{}),
                  R"({"cep":"","logradouro":"","complemento":"","bairro":"","localidade":"","uf":"","unidade":"","ibge":"","gia":""})"},
        SmallCase{"DeviceConfig", ToJson(DeviceConfig{}), R"({"studio_mode":false,"partner_mode":false})"},
        SmallCase{"JsonResponse", ToJson(JsonResponse{}), R"({"type":0,"json":""})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
