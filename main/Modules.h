#pragma once

namespace varko {
class ComponentRegistry;
// Registers every area's component types and start-up steps (the program and the test harness).
void RegisterAllModules(ComponentRegistry& registry);
}  // namespace varko
