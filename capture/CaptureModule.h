#pragma once

namespace varko {
class ComponentRegistry;
// Registers the capture area's component types and start-up steps.
void RegisterCaptureModule(ComponentRegistry& registry);
}  // namespace varko
