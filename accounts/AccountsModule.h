#pragma once

namespace varko {
struct ModuleRegistration;
// Registers the accounts area's component types and start-up steps.
void RegisterAccountsModule(ModuleRegistration& module);
}  // namespace varko
