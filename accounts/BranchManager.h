#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/app/Contracts.h"
#include "platform/deeplink/DeepLinkClient.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Task.h"

namespace varko {

class Scene;

// Deep links that open the application: the password-reset link ("email"), a shared vehicle
// ("vehicle") and the buyer's sale contract ("buyer_sale_contract"). A link becomes one pending
// action, run at once while the application runs in its scene "Main", otherwise at the home
// screen's first opening (or, during another scene such as the AR capture, once "Main" is back).
class BranchManager : public Component, public DeepLinksContract {
 public:
  static constexpr const char* kTypeName = "BranchManager";
  static constexpr const char* MAIN_SCENE = "Main";

  // Starts the deep-link client with HandleDeepLink as its handler.
  void Init();
  void HandleDeepLink(const platform::deeplink::LinkContent* content,
                      const platform::deeplink::LinkProperties& linkProperties, const std::string& error);
  // Holds the action of a link that arrived before start-up ended.
  void HoldAction(std::function<void()> action) { _onExecuteMethod = std::move(action); }
  // Runs the held action, if any, clears it and answers whether one ran.
  bool CheckIfExecuteBranch() override;
  // The buyer's sale-contract flow of that vehicle, for the signed-in user.
  void OpenBuyerSaleContract(int vehicleId);
  bool HasPendingAction() const { return static_cast<bool>(_onExecuteMethod); }

 private:
  // The action of a link, or none when the link has none (logged).
  std::function<void()> ActionFor(const std::string& channel, const std::map<std::string, std::string>& metadata);
  void SceneLoaded(Scene& scene);
  void GoHome(const std::string& toast = "");
  Task RunAction(std::function<void()> action);

  std::function<void()> _onExecuteMethod;
  bool _waitingForMain = false;
  bool _started = false;
};

}  // namespace varko
