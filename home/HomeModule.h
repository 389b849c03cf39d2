#pragma once


namespace varko {

class ComponentRegistry;

// Registers the home area's component types.
void RegisterHomeModule(ComponentRegistry& registry);

}  // namespace varko
