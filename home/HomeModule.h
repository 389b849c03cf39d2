#pragma once


namespace varko {

struct ModuleRegistration;

// Registers the home area's component types.
void RegisterHomeModule(ModuleRegistration& module);

}  // namespace varko
