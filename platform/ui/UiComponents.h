#pragma once

namespace varko {

class ComponentRegistry;

// Registers every UI component under its type name, for scene files.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace varko
