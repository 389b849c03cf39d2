#include "core/model/VehicleCellDetails.h"

#include "core/model/MediaUrl.h"

namespace DatabaseModel {

void VehicleCellDetails::GenerateLink() {
  if (galeria.empty()) return;
  imageLink = ConvertUrl("veiculos/" + std::to_string(id), galeria.front(), 512, 222);
}

}  // namespace DatabaseModel
