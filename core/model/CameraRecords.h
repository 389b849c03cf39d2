/*
 * Maps camera status by nesting one record in another: the outer record's `state` key runs the
 * same field walk on CameraState. A missing or non-object `state` therefore leaves the nested
 * defaults untouched.
 */
#pragma once

#include <string>
#include <tuple>

#include "core/model/JsonMapping.h"

namespace DatabaseModel {

// Records of the spherical camera's Open Spherical Camera API; its keys keep their underscores.
struct CameraState {
  float batteryLevel = 0.0f;
  // The leading underscore is part of the JSON key.
  std::string _captureStatus;
  std::string _latestFileUrl;

  static constexpr auto Fields() {
    using Self = CameraState;
    return std::tuple{VARKO_FIELD(batteryLevel), VARKO_FIELD(_captureStatus), VARKO_FIELD(_latestFileUrl)};
  }
};

struct CameraStateResponse {
  std::string fingerprint;
  CameraState state;

  static constexpr auto Fields() {
    using Self = CameraStateResponse;
    return std::tuple{VARKO_FIELD(fingerprint), VARKO_FIELD(state)};
  }
};

struct PictureMessageBody {
  std::string name;

  static constexpr auto Fields() {
    using Self = PictureMessageBody;
    return std::tuple{VARKO_FIELD(name)};
  }
};

}  // namespace DatabaseModel
