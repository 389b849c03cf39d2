#include "accounts/BranchManager.h"

#include "core/app/AppManager.h"

namespace varko {

VARKO_DEFINE_MANAGER_GETTER(BranchManager)

void BranchManager::Init() {}

}  // namespace varko
