/*
 * Finds the desktop module's entry function by symbol and calls it; a failed lookup gives null.
 */
#include "platform/runtime/Module.h"
#include "platform/shell/DesktopWindow.h"

namespace varko {

const DesktopModule* LoadDesktopModule(std::string& error) {
  auto entry = reinterpret_cast<DesktopModuleEntry>(Module::Entry(DESKTOP_MODULE, DESKTOP_MODULE_SYMBOL, error));
  return entry ? entry() : nullptr;
}

}  // namespace varko
