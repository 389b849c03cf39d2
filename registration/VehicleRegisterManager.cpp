#include "registration/VehicleRegisterManager.h"

#include "core/app/AppManager.h"

namespace varko {

VARKO_DEFINE_MANAGER_GETTER(VehicleRegisterManager)

void VehicleRegisterManager::Init() {}

}  // namespace varko
