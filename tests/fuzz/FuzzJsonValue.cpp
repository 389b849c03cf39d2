#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/model/DatabaseModel.h"
#include "core/model/JsonValue.h"
#include "core/net/ServerReply.h"

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto value = JsonValue::Parse(text)) {
    Walk(*value);
    value->Dump();
  }
  ServerReply::Classify(text);
  ServerReply::ErrorText(text);
  ServerReply::ReadFeedback<DatabaseModel::SuccessFeedbackWithUser>(text);
  ServerReply::IsSuccess(text);
  DatabaseModel::ParseServerDate(text);
  return 0;
}
