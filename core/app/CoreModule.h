#pragma once

namespace varko {
struct ModuleRegistration;
// Registers the core's component types and start-up steps.
void RegisterCoreModule(ModuleRegistration& module);
}  // namespace varko
