#pragma once

namespace varko {
class ComponentRegistry;
// Registers the core's component types and start-up steps.
void RegisterCoreModule(ComponentRegistry& registry);
}  // namespace varko
