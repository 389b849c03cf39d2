#include "accounts/DirectChatManager.h"

#include "core/app/AppManager.h"

namespace varko {

VARKO_DEFINE_MANAGER_GETTER(DirectChatManager)

void DirectChatManager::Init() {}

}  // namespace varko
