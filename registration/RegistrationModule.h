#pragma once

namespace varko {
class ComponentRegistry;
// Registers the registration area's component types and start-up steps.
void RegisterRegistrationModule(ComponentRegistry& registry);
}  // namespace varko
