#include "accounts/AccountManager.h"

#include "core/app/AppManager.h"

namespace varko {

VARKO_DEFINE_MANAGER_GETTER(AccountManager)

void AccountManager::Init() {}

}  // namespace varko
