#include "core/ui/ControllerBase.h"

#include "core/app/AppManager.h"

namespace varko {

Database* ControllerBase::database() {
  if (!_database)
    if (AppManager* app = AppManager::GetInstance(runtime())) _database = app->GetDatabase();
  return _database;
}

InterfaceManager* ControllerBase::interfaceManager() {
  if (!_interfacaManager)
    if (AppManager* app = AppManager::GetInstance(runtime())) _interfacaManager = app->GetInterfaceManager();
  return _interfacaManager;
}

void ControllerBase::Error(const std::string& message, int type) {
  if (type < 0) object().SendMessage("ControllerError", message);
  else object().SendMessage("ControllerError", MessageArgs{std::any(message), std::any(type)});
}

}  // namespace varko
