#pragma once

namespace varko {

struct ModuleRegistration;

// The search screens' component types.
void RegisterSearchComponents(ModuleRegistration& module);

}  // namespace varko
