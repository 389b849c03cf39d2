#include <cstddef>
#include <cstdint>
#include <string_view>

#include "accounts/DeviceRegistration.h"
#include "core/model/DatabaseModel.h"
#include "core/model/JsonValue.h"
#include "core/net/ServerReply.h"
#include "platform/runtime/BoundedJson.h"
#include "tests/fuzz/FuzzRoundTrip.h"

namespace {

// Walks a value by recursion, as a careless reader would: safe only because the depth is bounded.
std::size_t Walk(const JsonValue& value, int depth) {
  if (depth > JsonValue::MAX_DEPTH + 1) __builtin_trap();
  std::size_t nodes = 1;
  for (const auto& [key, child] : value.Entries()) nodes += Walk(child, depth + 1);
  for (const auto& child : value.Elements()) nodes += Walk(child, depth + 1);
  return nodes;
}

// Deep and damaged JSON through the readers of server replies; the first byte picks the reader.
const FuzzReader READERS[] = {
    [](std::string_view text) {
      if (const auto value = JsonValue::Parse(text)) {
        Walk(*value, 1);
        value->Dump();
      }
    },
    [](std::string_view text) {
      auto parsed = varko::ParseBoundedJson(text);
      if (parsed.is_discarded()) return;
      const auto copy = parsed;  // a copy and a dump recurse: bounded by the depth limit
      if (copy.dump() != parsed.dump()) __builtin_trap();
    },
    [](std::string_view text) { varko::DeviceRegistration::ReadReply(text); },
    [](std::string_view text) { ServerReply::ReadFeedback<DatabaseModel::SuccessFeedbackWithUser>(text); },
    [](std::string_view text) { ServerReply::ReadRecord<DatabaseModel::VehicleDetails>(text); },
    [](std::string_view text) { DatabaseModel::FromJson<DatabaseModel::DirectChat>(text); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return RunSelectedReader(READERS, data, size);
}
