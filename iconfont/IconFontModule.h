#pragma once

namespace varko {

struct ModuleRegistration;

// Registers the icon font area's component types and provides the IconFontContract.
void RegisterIconFontModule(ModuleRegistration& module);

}  // namespace varko
