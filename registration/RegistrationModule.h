#pragma once

namespace varko {
struct ModuleRegistration;
// Registers the registration area's component types and start-up steps.
void RegisterRegistrationModule(ModuleRegistration& module);
}  // namespace varko
