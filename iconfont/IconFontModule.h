#pragma once

namespace varko {

class ComponentRegistry;

// Registers the icon font area's component types.
void RegisterIconFontModule(ComponentRegistry& registry);

}  // namespace varko
