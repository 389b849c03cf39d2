#pragma once

#include <any>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/model/JsonMapping.h"

namespace DatabaseModel {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;
};

// One marked flaw: its position in percent of the vehicle drawing, a text and a picture.
struct VehicleFlaw {
  // The flaw drawing's size in its own units; its y axis points up while percent y grows down.
  static constexpr float DRAWING_WIDTH = 561.7866f;
  static constexpr float DRAWING_HEIGHT = 571.3834f;

  float x = 0.0f;
  float y = 0.0f;
  std::string texto;
  std::string imagem_avaria;
  std::string image_link;
  std::string image_link_full;
  std::any imageTexture;
  std::any imageTextureFull;
  Vector2 true_position;
  bool positionDefined = false;
  bool markedForDelete = false;

  // Picture addresses at width 512 and at `screenHeight`; nothing changes without a picture.
  void GenerateLinks(std::string_view imageHost, int vehicleId, int screenHeight);
  void CalculateTruePosition();
  void CalculatePercentagePosition();

  static constexpr auto Fields() {
    using Self = VehicleFlaw;
    return std::tuple{VARKO_FIELD(x), VARKO_FIELD(y), VARKO_FIELD(texto), VARKO_FIELD(imagem_avaria)};
  }
};

// The flaws of a registration, sent as the "to_send" form field.
struct VehicleFlaws {
  int vehicle_id = 0;
  std::vector<VehicleFlaw> flaws;

  VehicleFlaws(int vehicleId, std::vector<VehicleFlaw> vehicleFlaws)
      : vehicle_id(vehicleId), flaws(std::move(vehicleFlaws)) {}

  static constexpr auto Fields() {
    using Self = VehicleFlaws;
    return std::tuple{VARKO_FIELD(vehicle_id), VARKO_FIELD(flaws)};
  }
};

}  // namespace DatabaseModel
