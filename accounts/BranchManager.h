#pragma once

#include <functional>

#include "core/app/Contracts.h"
#include "platform/runtime/Component.h"

namespace varko {

// Deep links that open the application. A link that arrives before the home screen's first
// opening is held until then; of several, the last one is held.
class BranchManager : public Component, public DeepLinksContract {
 public:
  static constexpr const char* kTypeName = "BranchManager";

  void Init();
  // Holds the action of a link that arrived before start-up ended.
  void HoldAction(std::function<void()> action) { _onExecuteMethod = std::move(action); }
  // Runs the held action, if any, clears it and answers whether one ran.
  bool CheckIfExecuteBranch() override;

 private:
  std::function<void()> _onExecuteMethod;
};

}  // namespace varko
