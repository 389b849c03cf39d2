/*
 * Answers the account and registration contracts from plain fields, so code under test can run
 * with no server, storage or sign-in screen. A test sets the public fields before the call and
 * reads the counters and lists after it. Callbacks run inside the call itself, before it returns,
 * so a test needs no waiting or event loop.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/app/Contracts.h"

namespace varko::test {

// Stands in for the account manager: the user and the country a test sets; sign-outs and panel
// requests counted.
struct FakeAccounts : AccountsContract {
  // Gates the identity getters: until this is true UserId() gives -1 and UserName() an empty
  // string, whatever userId and name hold. The mode and the country are answered regardless.
  bool signedIn = false;
  int userId = 7;
  std::string name;
  bool changesMode = false;
  DatabaseModel::UserMode mode{};
  DatabaseModel::CountryCode country = DatabaseModel::CountryCode::BR;
  // Ids in call order, repeats kept. Logout() only records, so HasUser() stays true until the test
  // clears signedIn itself.
  std::vector<int> logouts;
  int panelRequests = 0;
  std::string UserFileName() const override { return ""; }
  void LoadUserFile(std::function<void()> onLoad) override { if (onLoad) onLoad(); }
  void RegisterDevice(std::function<void()> onEnd) override { if (onEnd) onEnd(); }
  void SetCountryCode(DatabaseModel::CountryCode code) override { country = code; }
  DatabaseModel::CountryCode CurrentCountry() const override { return country; }
  bool HasUser() const override { return signedIn; }
  int UserId() const override { return signedIn ? userId : -1; }
  std::string UserName() const override { return signedIn ? name : ""; }
  bool UserChangesAppMode() const override { return signedIn && changesMode; }
  DatabaseModel::UserMode CurrentUserMode() const override { return mode; }
  void GoToUserPanel() override { ++panelRequests; }
  void Logout(int id) override { logouts.push_back(id); }
  // Null even while HasUser() is true, so callers must take the id and name from the getters.
  const DatabaseModel::User* SignedInUser() const override { return nullptr; }
  std::string GetUserCnhFilename(bool) const override { return ""; }
  std::string GetUserSelfieFilename(bool) const override { return ""; }
};

// Stands in for the registration area: the registration it holds, the starts of the selling flow
// and the documents flags; what the real provider cannot do yet answers `NotAvailable` here too.
struct FakeRegistration : RegistrationContract {
  int registerId = 0;
  int entries = 0;
  int readingCleared = 0;
  void GoToVehicleRegister() override { ++entries; }
  void GetRegisterInfo(std::function<void(bool)> onResponse, std::function<void(const std::string&)>) override {
    // Reports false straight away and leaves the error callback unused.
    if (onResponse) onResponse(false);
  }
  int CurrentRegisterId() const override { return registerId; }
  void ClearDocumentsOnboardReading() override { ++readingCleared; }
  ContractAnswer GetRegisterInfoByVehicleId(int, std::function<void(bool)>,
                                            std::function<void(const std::string&)>) override {
    return ContractAnswer::NotAvailable;
  }
  ContractAnswer RedoExterior360(int) override { return ContractAnswer::NotAvailable; }
  ContractAnswer RedoPanoramicInterior(int, std::function<void()>) override { return ContractAnswer::NotAvailable; }
  std::string UploadUserCNH(std::function<void()>) override { return ""; }
  void SetContractAccepted(int, const std::string&, std::function<void(bool, const std::string&)>,
                           std::function<void(const std::string&)> onError) override {
    // Only the error callback runs; the answer callback is dropped, so a caller waiting on it
    // alone sees nothing.
    if (onError) onError("not held");
  }
  void SetContractRefused(int, std::function<void(bool, const std::string&)>,
                          std::function<void(const std::string&)> onError) override {
    if (onError) onError("not held");
  }
};

}  // namespace varko::test
