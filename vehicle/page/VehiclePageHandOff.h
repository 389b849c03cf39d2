#pragma once

#include <memory>

#include "core/app/VehiclePageContract.h"
#include "platform/runtime/Component.h"

namespace varko {

class BuyerVehicleView;

// What a list screen hands the vehicle page, put straight into the page's opening fields.
class VehiclePageHandOff : public Component, public VehiclePageContract {
 public:
  static constexpr const char* kTypeName = "VehiclePageHandOff";

  void SetVehicle(const VehiclePageRequest& request) override;
  void SetVehicleList(std::shared_ptr<DatabaseModel::VehiclesList> list) override;
  void SetVehicleIds(std::shared_ptr<DatabaseModel::ObjectList> ids) override;

 private:
  BuyerVehicleView* Page() const;
};

}  // namespace varko
