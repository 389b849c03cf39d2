/*
 * Describes the replies to state-changing requests: each type holds plain fields and names them in
 * a static Fields() tuple. A variant inherits the success flag and the message and joins its own
 * entries behind the base's, so a change to the base list reaches the variants too. Nothing here
 * is virtual, so the static type chosen for a reply decides which list is used.
 */
#pragma once

#include <string>
#include <tuple>

#include "core/model/JsonMapping.h"
#include "core/model/User.h"

namespace DatabaseModel {

// The answer of most state-changing requests; the variants append their own fields.
struct SuccessFeedback {
  bool success = false;
  std::string message;

  SuccessFeedback() = default;
  // Explicit, so a bare bool does not turn into a feedback by itself; the message stays empty.
  explicit SuccessFeedback(bool succeeded) : success(succeeded) {}

  static constexpr auto Fields() {
    using Self = SuccessFeedback;
    return std::tuple{VARKO_FIELD(success), VARKO_FIELD(message)};
  }
};

struct SuccessFeedbackWithID : SuccessFeedback {
  int id = 0;
  std::string name;

  // Hides the base's Fields(): asked through this type the list has four entries, success,
  // message, id and name, while SuccessFeedback::Fields() has two.
  static constexpr auto Fields() {
    using Self = SuccessFeedbackWithID;
    return std::tuple_cat(SuccessFeedback::Fields(), std::tuple{VARKO_FIELD(id), VARKO_FIELD(name)});
  }
};

struct SuccessFeedbackWithUser : SuccessFeedback {
  User user;

  static constexpr auto Fields() {
    using Self = SuccessFeedbackWithUser;
    return std::tuple_cat(SuccessFeedback::Fields(), std::tuple{VARKO_FIELD(user)});
  }
};

struct SuccessFeedbackWithUrl : SuccessFeedback {
  std::string url;

  static constexpr auto Fields() {
    using Self = SuccessFeedbackWithUrl;
    return std::tuple_cat(SuccessFeedback::Fields(), std::tuple{VARKO_FIELD(url)});
  }
};

struct TranslateFeedback : SuccessFeedback {
  int translate_version = 0;
  std::string translate_url;

  static constexpr auto Fields() {
    using Self = TranslateFeedback;
    return std::tuple_cat(SuccessFeedback::Fields(),
                          std::tuple{VARKO_FIELD(translate_version), VARKO_FIELD(translate_url)});
  }
};

struct LocationFeedback : SuccessFeedback {
  std::string ip;
  // Kept as text; it is not turned into a CountryCode here.
  std::string country_code;

  static constexpr auto Fields() {
    using Self = LocationFeedback;
    return std::tuple_cat(SuccessFeedback::Fields(), std::tuple{VARKO_FIELD(ip), VARKO_FIELD(country_code)});
  }
};

}  // namespace DatabaseModel
