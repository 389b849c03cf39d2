#pragma once

namespace varko {

struct ModuleRegistration;

// Registers the vehicle page's component types and provides the page's hand-over contract.
void RegisterVehicleModule(ModuleRegistration& module);

}  // namespace varko
