#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/app/Contracts.h"
#include "core/ui/InterfaceManager.h"
#include "tests/support/AppHarness.h"

namespace varko::test {

// Stands in for the account manager: the user and the country a test sets.
struct FakeAccounts : AccountsContract {
  bool signedIn = false;
  std::string name;
  DatabaseModel::CountryCode country = DatabaseModel::CountryCode::BR;
  std::string UserFileName() const override { return ""; }
  void LoadUserFile(std::function<void()> onLoad) override { if (onLoad) onLoad(); }
  void RegisterDevice(std::function<void()> onEnd) override { if (onEnd) onEnd(); }
  void SetCountryCode(DatabaseModel::CountryCode code) override { country = code; }
  DatabaseModel::CountryCode CurrentCountry() const override { return country; }
  bool HasUser() const override { return signedIn; }
  std::string UserName() const override { return signedIn ? name : ""; }
  bool UserChangesAppMode() const override { return false; }
  DatabaseModel::UserMode CurrentUserMode() const override { return {}; }
  void GoToUserPanel() override {}
  void Logout(int) override {}
  std::string GetUserCnhFilename(bool) const override { return ""; }
  std::string GetUserSelfieFilename(bool) const override { return ""; }
};

// Stands in for the registration area: the registration it holds, and the starts of the flow.
struct FakeRegistration : RegistrationContract {
  int registerId = 0;
  int entries = 0;
  void GoToVehicleRegister() override { ++entries; }
  int CurrentRegisterId() const override { return registerId; }
};

// The real scene against the in-process simulator, carried to the home screen.
inline std::unique_ptr<AppHarness> StartAtHome() {
  AppHarness::Options o;
  o.startSimulator = true;
  auto harness = std::make_unique<AppHarness>(o);
  if (!harness->Start("Main")) return nullptr;
  const bool home = harness->RunUntil([&] {
    if (harness->Screen() == "Home") return true;
    harness->http().WaitForActivity(2);
    return false;
  }, 0.1);
  return home ? std::move(harness) : nullptr;
}

// Runs frames until `done`, letting the HTTP client deliver meanwhile.
inline bool RunWithNetwork(AppHarness& harness, const std::function<bool()>& done, double step = 1.0 / 30.0) {
  return harness.RunUntil([&] {
    if (done()) return true;
    harness.http().WaitForActivity(2);
    return false;
  }, step);
}

}  // namespace varko::test
