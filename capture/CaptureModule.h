#pragma once

namespace varko {
struct ModuleRegistration;
// Registers the capture area's component types and start-up steps.
void RegisterCaptureModule(ModuleRegistration& module);
}  // namespace varko
