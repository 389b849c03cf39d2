#include "accounts/DirectChatManager.h"

#include "core/app/AppManager.h"

namespace varko {

void DirectChatManager::Init() {}

}  // namespace varko
