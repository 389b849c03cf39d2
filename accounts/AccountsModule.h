#pragma once

namespace varko {
class ComponentRegistry;
// Registers the accounts area's component types and start-up steps.
void RegisterAccountsModule(ComponentRegistry& registry);
}  // namespace varko
