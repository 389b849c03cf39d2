#include "accounts/NotificationManager.h"

#include "core/app/AppManager.h"

namespace varko {

VARKO_DEFINE_MANAGER_GETTER(NotificationManager)

void NotificationManager::Init() {}

}  // namespace varko
