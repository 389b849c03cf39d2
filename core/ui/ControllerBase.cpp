/*
 * Gives controllers their managers, looked up on first use and then kept.
 */
#include "core/ui/ControllerBase.h"

#include "core/app/AppManager.h"

namespace varko {

AppManager* ControllerBase::app() const { return AppManager::GetInstance(runtime()); }

// A null result is not kept, so a later call tries again.
Database* ControllerBase::database() {
  if (!_database)
    if (AppManager* a = app()) _database = a->GetDatabase();
  return _database;
}

InterfaceManager* ControllerBase::interfaceManager() {
  if (!_interfaceManager)
    if (AppManager* a = app()) _interfaceManager = a->GetInterfaceManager();
  return _interfaceManager;
}

}  // namespace varko
