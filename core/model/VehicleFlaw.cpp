/*
 * Builds a flaw's picture addresses and converts its position between percent and drawing units.
 */
#include "core/model/VehicleFlaw.h"

#include "core/model/MediaUrl.h"

namespace DatabaseModel {

void VehicleFlaw::GenerateLinks(std::string_view imageHost, int vehicleId, int screenHeight) {
  if (imagem_avaria.empty()) return;
  const std::string folder = "veiculos/" + std::to_string(vehicleId);
  image_link = ConvertUrl(imageHost, folder, imagem_avaria, 512);
  image_link_full = ConvertUrl(imageHost, folder, imagem_avaria, screenHeight);
}

void VehicleFlaw::CalculateTruePosition() {
  // With x = 50 and y = 50 the result is 280.8933 and -285.6917.
  true_position.x = x / 100.0f * DRAWING_WIDTH;
  true_position.y = y / 100.0f * -DRAWING_HEIGHT;
}

void VehicleFlaw::CalculatePercentagePosition() {
  // Inverse of CalculateTruePosition up to float rounding: -285.6917 gives y = 50 again.
  x = true_position.x / DRAWING_WIDTH * 100.0f;
  y = true_position.y / DRAWING_HEIGHT * -100.0f;
}

}  // namespace DatabaseModel
