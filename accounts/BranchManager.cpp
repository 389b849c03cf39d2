#include "accounts/BranchManager.h"

#include <charconv>

#include "accounts/screens/RedefinePasswordView.h"
#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/app/VehiclePageContract.h"
#include "core/net/VehicleManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Task.h"

namespace varko {

namespace {

std::optional<int> DecimalId(const std::map<std::string, std::string>& metadata, const char* key) {
  auto it = metadata.find(key);
  if (it == metadata.end()) return std::nullopt;
  const std::string& text = it->second;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Value(const std::map<std::string, std::string>& metadata, const char* key) {
  auto it = metadata.find(key);
  return it == metadata.end() ? std::string() : it->second;
}

}  // namespace

void BranchManager::Init() {
  if (_started) return;
  _started = true;
  Handle<BranchManager> self = handleAs<BranchManager>();
  runtime().sceneLoadedHandlers.push_back([self](Scene& scene) {
    if (BranchManager* m = self.Get()) m->SceneLoaded(scene);
  });
  if (auto* client = runtime().GetService<platform::deeplink::DeepLinkClient>()) {
    client->Start([self](const platform::deeplink::LinkContent* content,
                         const platform::deeplink::LinkProperties& properties, const std::string& error) {
      if (BranchManager* m = self.Get()) m->HandleDeepLink(content, properties, error);
    });
  }
}

void BranchManager::HandleDeepLink(const platform::deeplink::LinkContent* content,
                                   const platform::deeplink::LinkProperties& linkProperties, const std::string& error) {
  if (!error.empty()) {
    Log::Warning("BranchManager: link not opened: " + error);
    return;
  }
  if (!content || !content->metadata) {
    Log::Info("BranchManager: a link without content was ignored");
    return;
  }
  // The channel and the metadata's keys only: their values (a reset token) stay out of the log.
  std::string keys;
  for (const auto& [key, value] : *content->metadata) keys += (keys.empty() ? "" : ",") + key;
  Log::Info("BranchManager: link of channel \"" + linkProperties.channel + "\" (keys " + keys + ")");
  auto action = ActionFor(linkProperties.channel, *content->metadata);
  if (!action) return;
  _onExecuteMethod = std::move(action);
  if (!AppContext::Of(runtime()).appWasInit) return;
  Scene* active = runtime().activeScene();
  if (active && active->name() == MAIN_SCENE) {
    CheckIfExecuteBranch();
    return;
  }
  // Another scene (the AR capture) runs: the link waits until "Main" is back.
  _waitingForMain = true;
}

void BranchManager::SceneLoaded(Scene& scene) {
  if (!_waitingForMain || scene.name() != MAIN_SCENE) return;
  _waitingForMain = false;
  // The home screen of a freshly loaded "Main" runs it at its first opening; otherwise it runs now.
  if (AppContext::Of(runtime()).appWasInit) CheckIfExecuteBranch();
}

std::function<void()> BranchManager::ActionFor(const std::string& channel,
                                               const std::map<std::string, std::string>& metadata) {
  Handle<BranchManager> self = handleAs<BranchManager>();
  if (channel == "email") {
    const std::string email = Value(metadata, "email"), passToken = Value(metadata, "pass_token");
    return [self, email, passToken] {
      BranchManager* m = self.Get();
      InterfaceManager* im = m ? AppManager::GetInstance(m->runtime())->GetInterfaceManager() : nullptr;
      if (!im) return;
      im->SetLoading(false);
      RedefinePasswordView::SetInterface(*im, email, passToken);
    };
  }
  if (channel == "vehicle" || channel == "buyer_sale_contract") {
    auto vehicleId = DecimalId(metadata, "vehicle_id");
    if (!vehicleId) {
      Log::Warning("BranchManager: a link whose vehicle_id is not a decimal integer was ignored");
      return {};
    }
    const int id = *vehicleId;
    if (channel == "vehicle") {
      return [self, id] {
        BranchManager* m = self.Get();
        if (!m) return;
        AppManager* app = AppManager::GetInstance(m->runtime());
        InterfaceManager* im = app->GetInterfaceManager();
        auto* page = app->Get<VehiclePageContract>();
        if (!im || !page) return;
        VehiclePageRequest request;
        request.vehicleId = id;
        request.previousInterface = AppContext::Of(m->runtime()).appWasInit ? im->GetActiveInterface() : "Home";
        request.needToLoadMoreVehicles = true;
        request.currentVehiclePos = -1;
        page->SetVehicle(request);
        im->SetLoading(false);
        im->SetInterface(VehiclePageContract::SCREEN, false, true);
      };
    }
    return [self, id] {
      BranchManager* m = self.Get();
      if (!m) return;
      AppManager* app = AppManager::GetInstance(m->runtime());
      auto* accounts = app->Get<AccountsContract>();
      InterfaceManager* im = app->GetInterfaceManager();
      if (accounts && accounts->HasUser()) return m->OpenBuyerSaleContract(id);
      if (!im) return;
      im->AddSubHistoricCallback([self, id] {
        if (BranchManager* b = self.Get()) b->OpenBuyerSaleContract(id);
      });
      im->SetInterface("Login", false, true);
    };
  }
  Log::Warning("BranchManager: a link of an unknown channel was ignored");
  return {};
}

bool BranchManager::CheckIfExecuteBranch() {
  if (!_onExecuteMethod) return false;
  auto action = std::move(_onExecuteMethod);
  _onExecuteMethod = nullptr;
  // The home screen asks while it is being opened: the link's screen opens once that opening is
  // over, so the navigator is not asked for a screen in the middle of showing another.
  StartCoroutine(RunAction(std::move(action)));
  return true;
}

Task BranchManager::RunAction(std::function<void()> action) {
  co_await NextFrame();
  action();
}

void BranchManager::GoHome(const std::string& toast) {
  if (!toast.empty()) AndroidUtils::ShowToastMessage(runtime(), toast);
  if (InterfaceManager* im = AppManager::GetInstance(runtime())->GetInterfaceManager()) {
    im->SetLoading(false);
    im->SetInterface("Home", false, false);
  }
}

void BranchManager::OpenBuyerSaleContract(int vehicleId) {
  AppManager* app = AppManager::GetInstance(runtime());
  VehicleManager* vehicles = app->GetVehicleManager();
  auto* accounts = app->Get<AccountsContract>();
  if (!vehicles || !accounts || !accounts->HasUser()) return;
  const int user = accounts->UserId();
  Handle<BranchManager> self = handleAs<BranchManager>();
  auto fail = [self](const std::string& text) {
    if (BranchManager* m = self.Get()) m->GoHome(text);
  };
  auto warnThenHome = [self](const char* key) {
    BranchManager* m = self.Get();
    InterfaceManager* im = m ? AppManager::GetInstance(m->runtime())->GetInterfaceManager() : nullptr;
    if (!im) return;
    im->SetLoading(false);
    im->ShowWarning(key, [self] {
      if (BranchManager* b = self.Get()) b->GoHome();
    });
  };
  vehicles->getSaleContractInfo(
      vehicleId,
      [self, vehicleId, user, fail, warnThenHome](bool found, std::optional<DatabaseModel::VehicleSaleContract> contract) {
        BranchManager* m = self.Get();
        if (!m) return;
        LocalizationManager* lm = AppManager::GetInstance(m->runtime())->GetLocalizationManager();
        if (!found || !contract) return fail(lm ? lm->GetValue("server-error") : "server-error");
        if (contract->seller_user_id == user) return warnThenHome("warning-buy-your-vehicle");
        // The contract opens for its buyer only.
        if (contract->buyer_user_id != user)
          return fail(lm ? lm->GetValue("invalid-user-notification") : "invalid-user-notification");
        const bool accepted =
            contract->new_contract_generated ? contract->new_contract_accepted_by_buyer : contract->accepted_by_buyer;
        if (accepted) return warnThenHome("already-accepted-the-contract");
        auto* screen = AppManager::GetInstance(m->runtime())->Get<DocumentScreenContract>();
        if (!screen) {
          (void)NotAvailable("DocumentScreenContract::ReadFile");
          return fail(lm ? lm->GetValue("feature-not-available") : "feature-not-available");
        }
        auto onAccept = [self, vehicleId, fail] {
          BranchManager* b = self.Get();
          AppManager* a = b ? AppManager::GetInstance(b->runtime()) : nullptr;
          auto* doc = a ? a->Get<DocumentScreenContract>() : nullptr;
          if (!doc || !a->GetVehicleManager()) return;
          if (InterfaceManager* im = a->GetInterfaceManager()) im->SetLoading(true, "loading");
          a->GetVehicleManager()->setSaleContractAccepted(
              vehicleId, doc->PictureName(),
              [self](bool success, const std::string& message) {
                BranchManager* k = self.Get();
                if (!k) return;
                if (!success) return k->GoHome(message);
                k->GoHome();
                if (InterfaceManager* im = AppManager::GetInstance(k->runtime())->GetInterfaceManager())
                  im->ShowWarning("contract-successfully-accepted");
              },
              fail, true);
        };
        auto onDecline = [self, vehicleId, fail] {
          BranchManager* b = self.Get();
          VehicleManager* v = b ? AppManager::GetInstance(b->runtime())->GetVehicleManager() : nullptr;
          if (!v) return;
          v->setSaleContractRefused(
              vehicleId,
              [self](bool success, const std::string& message) {
                if (BranchManager* k = self.Get()) k->GoHome(success ? "" : message);
              },
              fail, true);
        };
        (void)screen->ReadFile(contract->contract_url, onAccept, onDecline, true, vehicleId, false);
      },
      fail);
}

}  // namespace varko
