/*
 * Derives a list entry's cover address from its id and first gallery name; the emptiness check
 * must come before front().
 */
#include "core/model/VehicleCellDetails.h"

#include "core/model/MediaUrl.h"

namespace DatabaseModel {

void VehicleCellDetails::GenerateLink(std::string_view imageHost) {
  if (galeria.empty()) return;
  imageLink = ConvertUrl(imageHost, "veiculos/" + std::to_string(id), galeria.front(), 512, 222);
}

}  // namespace DatabaseModel
