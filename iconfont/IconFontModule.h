#pragma once

namespace varko {

struct ModuleRegistration;

// Registers the icon font area's component types.
void RegisterIconFontModule(ModuleRegistration& module);

}  // namespace varko
