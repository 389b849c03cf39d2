#pragma once

namespace varko {

class ComponentRegistry;
class Runtime;

// Registers the application's UI widgets under their type names, for scene files.
void RegisterWidgetComponents(ComponentRegistry& registry);
// Registers the platform UI components and the widgets, and makes scene colour names resolve
// through the style sheet.
void InstallWidgets(Runtime& runtime);

}  // namespace varko
