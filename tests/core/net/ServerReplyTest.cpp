#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/model/DatabaseModel.h"
#include "core/net/ServerReply.h"

namespace {

using Kind = ServerReply::Kind;

struct ReplyCase {
  std::string name;
  std::string reply;
  Kind kind;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class ReplyClassification : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyClassification, SortsTheReply) {
  EXPECT_EQ(ServerReply::Classify(GetParam().reply), GetParam().kind) << GetParam().reply;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyClassification,
    ::testing::Values(
        ReplyCase{"TimeOutMarker", "timeOut", Kind::TimeOut},
        ReplyCase{"TimeOutWithBlanksIsNoMarker", " timeOut", Kind::Record},
        ReplyCase{"TimeOutInsideText", "the request timeOut happened", Kind::Record},
        ReplyCase{"RequestError", "request-error: HTTP/1.1 500 Internal Server Error", Kind::RequestError},
        ReplyCase{"RequestErrorWithoutText", "request-error: ", Kind::RequestError},
        ReplyCase{"RequestErrorWordOnly", "request-error", Kind::Record},
        ReplyCase{"RequestErrorInsideText", R"({"message": "request-error: x"})", Kind::Record},
        ReplyCase{"Empty", "", Kind::Empty},
        ReplyCase{"Blanks", " \r\n\t", Kind::Empty},
        ReplyCase{"False", "false", Kind::NothingFound},
        ReplyCase{"FalseTrimmed", "  false\n", Kind::NothingFound},
        ReplyCase{"FalseQuoted", "\"false\"", Kind::NothingFound},
        ReplyCase{"FalseQuotedAndTrimmed", " \" false\" \n", Kind::NothingFound},
        ReplyCase{"FalseCapitalised", "False", Kind::Record},
        ReplyCase{"FalseWithMore", "false positive", Kind::Record},
        ReplyCase{"SuccessTrue", R"({"success": true})", Kind::SuccessFeedback},
        ReplyCase{"SuccessFalseWithMessage", R"({"success": false, "message": "user_exist"})", Kind::SuccessFeedback},
        ReplyCase{"SuccessVariant", R"( {"success": true, "message": "", "id": 12, "name": "x"} )",
                  Kind::SuccessFeedback},
        ReplyCase{"SuccessAsText", R"({"message": "success"})", Kind::Record},
        ReplyCase{"SuccessInList", R"([{"success": true}])", Kind::Record},
        ReplyCase{"SuccessTruncated", R"({"success": tr)", Kind::Record},
        ReplyCase{"SuccessPlainText", "success", Kind::Record},
        ReplyCase{"ChatMessageWithMarkerWords",
                  R"({"id": 5, "chat_id": 2, "message": "false timeOut success", "send_date": ""})", Kind::Record},
        ReplyCase{"RecordHoldingFalse", R"({"id": 1, "nome": "false"})", Kind::Record},
        ReplyCase{"Url", "https://docs.example.test/contract.pdf", Kind::Record}),
    [](const auto& info) { return info.param.name; });

TEST(ServerReply, FailureKinds) {
  EXPECT_TRUE(ServerReply::IsConnectionError(Kind::TimeOut));
  EXPECT_FALSE(ServerReply::IsServerError(Kind::TimeOut));
  EXPECT_TRUE(ServerReply::IsServerError(Kind::RequestError));
  EXPECT_TRUE(ServerReply::IsServerError(Kind::Empty));
  for (const Kind kind : {Kind::TimeOut, Kind::RequestError, Kind::Empty}) EXPECT_TRUE(ServerReply::IsFailure(kind));
  for (const Kind kind : {Kind::NothingFound, Kind::SuccessFeedback, Kind::Record}) {
    EXPECT_FALSE(ServerReply::IsFailure(kind));
  }
}

TEST(ServerReply, ErrorTextFollowsTheMarker) {
  EXPECT_EQ(ServerReply::ErrorText("request-error: HTTP/1.1 404 Not Found"), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(ServerReply::ErrorText("timeOut"), "");
  EXPECT_EQ(ServerReply::ErrorText(R"({"success": false})"), "");
}

TEST(ServerReply, ReadsSuccessFeedbackAndItsVariants) {
  const auto feedback = ServerReply::ReadFeedback(R"({"success": false, "message": "password_invalid"})");
  ASSERT_TRUE(feedback);
  EXPECT_FALSE(feedback->success);
  EXPECT_EQ(feedback->message, "password_invalid");

  const auto withId = ServerReply::ReadFeedback<DatabaseModel::SuccessFeedbackWithID>(
      R"({"success": true, "message": "", "id": 12, "name": "r"})");
  ASSERT_TRUE(withId);
  EXPECT_EQ(withId->id, 12);

  const auto withUser = ServerReply::ReadFeedback<DatabaseModel::SuccessFeedbackWithUser>(
      R"({"success": true, "user": {"id": 8, "vehicle_request_id": 3}})");
  ASSERT_TRUE(withUser);
  EXPECT_EQ(withUser->user.id, 8);
  EXPECT_EQ(withUser->user.vehicle_request_id, 3);

  EXPECT_FALSE(ServerReply::ReadFeedback(R"({"message": "success"})").has_value());
  EXPECT_FALSE(ServerReply::ReadFeedback("false").has_value());
  EXPECT_FALSE(ServerReply::ReadFeedback("timeOut").has_value());
}

TEST(ServerReply, SuccessOnlyWhenTheFlagIsTrue) {
  EXPECT_TRUE(ServerReply::IsSuccess(R"({"success": true})"));
  EXPECT_FALSE(ServerReply::IsSuccess(R"({"success": false})"));
  EXPECT_FALSE(ServerReply::IsSuccess(R"({"success": "true"})"));
  EXPECT_FALSE(ServerReply::IsSuccess(R"({"success": 1})"));
  EXPECT_FALSE(ServerReply::IsSuccess(R"({"message": "success"})"));
  EXPECT_FALSE(ServerReply::IsSuccess("success"));
  EXPECT_FALSE(ServerReply::IsSuccess("timeOut"));
  EXPECT_FALSE(ServerReply::IsSuccess(""));
}

TEST(ServerReply, ReadsTheExpectedRecordOnlyFromARecordReply) {
  const auto message = ServerReply::ReadRecord<DatabaseModel::DirectChatMessage>(
      R"({"id": 5, "chat_id": 2, "message": "false", "was_read": false})");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->message, "false");

  const auto echoed = ServerReply::ReadRecord<DatabaseModel::DirectChatMessage>(R"({"id": 6, "message": "timeOut"})");
  ASSERT_TRUE(echoed);
  EXPECT_EQ(echoed->message, "timeOut");

  for (const char* reply : {"false", "timeOut", "request-error: boom", "", "not json", "[1]"}) {
    EXPECT_FALSE(ServerReply::ReadRecord<DatabaseModel::VehicleSaleContract>(reply).has_value()) << reply;
  }
}

TEST(ServerReply, LargeOrBrokenRepliesAreSafe) {
  const std::string big = "{\"success\": true, \"message\": \"" + std::string(10 * 1024 * 1024, 'm') + "\"}";
  EXPECT_EQ(ServerReply::Classify(big), Kind::SuccessFeedback);
  EXPECT_EQ(ServerReply::Classify(big.substr(0, big.size() - 2)), Kind::Record);
  EXPECT_EQ(ServerReply::Classify(std::string(10 * 1024 * 1024, '{')), Kind::Record);
  EXPECT_EQ(ServerReply::Classify(std::string(64, '"') + "false"), Kind::NothingFound);
}

}  // namespace
