/*
 * Plain data records that carry no logic of their own: the mapping in JsonMapping.h reads and
 * writes them through the key and member-pointer pairs that Fields() returns. ToJson writes the
 * pairs in the listed order, and FromJson fills the members by key. An absent or wrongly typed key
 * leaves the initialiser below in place in a fresh record. The key is the member's own name, so
 * renaming a member changes the JSON, and a member left out of Fields() is neither read nor
 * written.
 */
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/model/JsonMapping.h"
#include "core/model/ServerEnums.h"

namespace DatabaseModel {

// The version check's reply: server environment, newest version and country.
struct AppInfo {
  std::string endpoint;
  std::string version;
  std::string country_code;
  // Travels as its number; a text leaves Android in place, and a number is cast without a check
  // that an enumerator has it.
  DeviceType os_type = DeviceType::Android;

  static constexpr auto Fields() {
    using Self = AppInfo;
    return std::tuple{VARKO_FIELD(endpoint), VARKO_FIELD(version), VARKO_FIELD(country_code), VARKO_FIELD(os_type)};
  }
};

// Tolerances of the AR capture (millimetres, milliseconds and angles).
struct ARSettings {
  // A whole number such as 1500.0 is read as 1500, while 1500.5 is refused and leaves 0.
  int time_to_take_a_photo = 0;
  int camera_photo_height = 0;
  int margin_camera_distance = 0;
  int margin_camera_height = 0;
  float margin_camera_vertical_angle = 0.0f;
  float margin_camera_horizontal_angle = 0.0f;

  static constexpr auto Fields() {
    using Self = ARSettings;
    return std::tuple{VARKO_FIELD(time_to_take_a_photo),         VARKO_FIELD(camera_photo_height),
                      VARKO_FIELD(margin_camera_distance),       VARKO_FIELD(margin_camera_height),
                      VARKO_FIELD(margin_camera_vertical_angle), VARKO_FIELD(margin_camera_horizontal_angle)};
  }
};

// Ids of the vehicles whose cached images the home screen keeps.
struct RecentsFeedback {
  bool success = false;
  // Elements that are not whole numbers are dropped one by one, so [4,"x",9] gives {4, 9}.
  std::vector<int> recents;

  static constexpr auto Fields() {
    using Self = RecentsFeedback;
    return std::tuple{VARKO_FIELD(success), VARKO_FIELD(recents)};
  }
};

// The payload is held as text, so JSON inside it is escaped when written and needs a parse of its
// own after reading; a nested object under this key is not accepted.
struct JsonResponse {
  int type = 0;
  std::string json;

  static constexpr auto Fields() {
    using Self = JsonResponse;
    return std::tuple{VARKO_FIELD(type), VARKO_FIELD(json)};
  }
};

struct DeviceConfig {
  // Just true and false are read; 1 or "true" leaves the default.
  bool studio_mode = false;
  bool partner_mode = false;

  static constexpr auto Fields() {
    using Self = DeviceConfig;
    return std::tuple{VARKO_FIELD(studio_mode), VARKO_FIELD(partner_mode)};
  }
};

struct Homologated {
  int id = 0;
  std::string name;
  std::string whatsapp;
  std::string city;
  std::string state_code;
  std::string email;

  static constexpr auto Fields() {
    using Self = Homologated;
    return std::tuple{VARKO_FIELD(id),   VARKO_FIELD(name),       VARKO_FIELD(whatsapp),
                      VARKO_FIELD(city), VARKO_FIELD(state_code), VARKO_FIELD(email)};
  }
};

struct IP {
  std::string ip;
  std::string ip_number;
  std::string ip_version;
  std::string country_name;
  std::string country_code2;
  std::string isp;
  // Text, so "200" is read but the bare number 200 leaves it empty.
  std::string response_code;
  std::string response_message;

  static constexpr auto Fields() {
    using Self = IP;
    return std::tuple{VARKO_FIELD(ip),           VARKO_FIELD(ip_number),     VARKO_FIELD(ip_version),
                      VARKO_FIELD(country_name), VARKO_FIELD(country_code2), VARKO_FIELD(isp),
                      VARKO_FIELD(response_code), VARKO_FIELD(response_message)};
  }
};

}  // namespace DatabaseModel
