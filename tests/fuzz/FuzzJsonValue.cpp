/*
 * Feeds arbitrary text to the JSON value parser, the server reply helpers, one feedback record
 * reader and the server date parser. Results are discarded, so a run fails only when a call
 * crashes, hangs or trips a sanitizer.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/model/DatabaseModel.h"
#include "core/model/JsonValue.h"
#include "core/net/ServerReply.h"
#include "tests/fuzz/FuzzRoundTrip.h"

namespace {

// Calls each accessor whatever the value's kind, so a text is also asked for a number, a key and
// an index; a mismatch must be survivable. The recursion goes as deep as the parsed value.
void Walk(const JsonValue& value) {
  value.GetKind();
  value.AsText();
  value.AsBool();
  value.AsNumber();
  value.AsInteger();
  value.AsInt();
  value[std::string_view("title")].AsText();
  value[std::size_t{0}].IsNull();
  for (const auto& [key, child] : value.Entries()) {
    child.As<DatabaseModel::DirectChatMessage>();
    Walk(child);
  }
  for (const auto& child : value.Elements()) Walk(child);
}

// In this order: the first byte of an input picks what reads the rest.
const FuzzReader READERS[] = {
    [](std::string_view text) {
      if (const auto value = JsonValue::Parse(text)) {
        Walk(*value);
        value->Dump();
      }
    },
    [](std::string_view text) {
      ServerReply::Classify(text);
      ServerReply::ErrorText(text);
      ServerReply::IsSuccess(text);
    },
    [](std::string_view text) { ServerReply::ReadFeedback<DatabaseModel::SuccessFeedbackWithUser>(text); },
    [](std::string_view text) { DatabaseModel::ParseServerDate(text); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return RunSelectedReader(READERS, data, size);
}
