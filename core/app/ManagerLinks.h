#pragma once

#include <functional>
#include <string>

#include "core/model/ServerEnums.h"

namespace varko {

// What the core's start-up screens and navigation bar ask of managers that live in the other
// areas (accounts, registration, deep links, notifications). The area that builds a manager
// fills its entries when its module registers; an empty entry behaves as "nobody is signed in,
// nothing is held" and ends at once.
struct ManagerLinks {
  // The account manager.
  std::function<std::string()> userFileName;  // the user file's name, "USER_KEY.json"
  std::function<void(std::function<void()> onLoad)> loadUserFile;
  std::function<void(std::function<void()> onEnd)> getDevice;
  std::function<void(DatabaseModel::CountryCode)> setCountryCode;
  std::function<bool()> hasUser;
  std::function<std::string()> userName;
  std::function<bool()> userChangesAppMode;
  std::function<DatabaseModel::UserMode()> userMode;
  std::function<void()> goToUserPanel;
  std::function<void(int userId)> logout;
  // The registration manager.
  std::function<void()> goToVehicleRegister;
  // Held deep link and tapped notification; each answers whether it ran an action.
  std::function<bool()> checkIfExecuteBranch;
  std::function<bool()> checkHasNotification;

  bool HasUser() const { return hasUser && hasUser(); }

  static ManagerLinks& Current() {
    static ManagerLinks links;
    return links;
  }
};

}  // namespace varko
