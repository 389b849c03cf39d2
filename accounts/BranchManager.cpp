#include "accounts/BranchManager.h"

namespace varko {

void BranchManager::Init() {}

bool BranchManager::CheckIfExecuteBranch() {
  if (!_onExecuteMethod) return false;
  auto action = std::move(_onExecuteMethod);
  _onExecuteMethod = nullptr;
  action();
  return true;
}

}  // namespace varko
