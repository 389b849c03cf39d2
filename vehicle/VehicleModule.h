#pragma once

namespace varko {

struct ModuleRegistration;

// Registers the vehicle area's component types.
void RegisterVehicleModule(ModuleRegistration& module);

}  // namespace varko
