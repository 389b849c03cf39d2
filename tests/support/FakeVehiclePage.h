#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/app/VehiclePageContract.h"

namespace varko::test {

// Records what a list screen hands the vehicle page, in place of the page.
struct FakeVehiclePage : VehiclePageContract {
  std::vector<VehiclePageRequest> opened;
  std::shared_ptr<DatabaseModel::VehiclesList> list;
  std::shared_ptr<DatabaseModel::ObjectList> ids;
  void SetVehicle(const VehiclePageRequest& r) override { opened.push_back(r); }
  void SetVehicleList(std::shared_ptr<DatabaseModel::VehiclesList> l) override { list = std::move(l); }
  void SetVehicleIds(std::shared_ptr<DatabaseModel::ObjectList> i) override { ids = std::move(i); }
};

}  // namespace varko::test
