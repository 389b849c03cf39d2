#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/ServerEnums.h"
#include "core/model/SuccessFeedback.h"
#include "core/net/SqlParameters.h"
#include "platform/device/DeviceInfo.h"

namespace varko {

// The form of "User/getDevice" and the reading of its reply.
class DeviceRegistration {
 public:
  // The twelve fields in the order the server expects; userId -1 when nobody is signed in.
  static SqlParameters Fields(const DeviceInfo& device, int userId, const std::string& appVersion,
                              const std::string& notificationToken);

  struct Reply {
    DatabaseModel::LocationFeedback feedback;
    // Empty when the reply names no country.
    std::optional<DatabaseModel::CountryCode> country;
  };
  // A JSON object whose country code, when present, is a known name or a number (2 is Peru,
  // any other number Brazil); anything else reads as nothing.
  static std::optional<Reply> ReadReply(std::string_view reply);
};

}  // namespace varko
