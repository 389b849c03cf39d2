#pragma once

namespace varko {
struct ModuleRegistration;
// Registers every area's component types, start-up steps and required contracts (the program
// and the test harness). A new area adds its Register...Module call here.
void RegisterAllModules(ModuleRegistration& module);
}  // namespace varko
