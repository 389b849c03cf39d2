#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/model/ServerEnums.h"

namespace varko {

// What the core's start-up, splash, bottom bar and menu ask of the areas that own the
// behaviour. Each area implements its contract and provides it on the application object when
// its module starts (`app.Provide<AccountsContract>(manager)`); the core asks with
// `app.Get<AccountsContract>()`.

// The account manager: the signed-in user, the user file and the device registration.
struct AccountsContract {
  static constexpr std::string_view kName = "AccountsContract";
  virtual ~AccountsContract() = default;
  // The user file's name with its extension.
  virtual std::string UserFileName() const = 0;
  // Reads the user file and calls `onLoad` when done (also when nothing could be read).
  virtual void LoadUserFile(std::function<void()> onLoad) = 0;
  // Registers this device with the server; `onEnd` runs on success and on failure.
  virtual void RegisterDevice(std::function<void()> onEnd) = 0;
  virtual void SetCountryCode(DatabaseModel::CountryCode code) = 0;
  // The country the whole app uses; BR until a reply sets one.
  virtual DatabaseModel::CountryCode CurrentCountry() const = 0;
  virtual bool HasUser() const = 0;
  // The signed-in user's id; -1 when nobody is signed in.
  virtual int UserId() const { return -1; }
  virtual std::string UserName() const = 0;
  virtual bool UserChangesAppMode() const = 0;
  virtual DatabaseModel::UserMode CurrentUserMode() const = 0;
  virtual void GoToUserPanel() = 0;
  virtual void Logout(int userId) = 0;
};

// The registration manager: the entry of the selling flow.
struct RegistrationContract {
  static constexpr std::string_view kName = "RegistrationContract";
  virtual ~RegistrationContract() = default;
  virtual void GoToVehicleRegister() = 0;
  // The id of the registration held now, 0 when none is.
  virtual int CurrentRegisterId() const { return 0; }
};

// Deep links: runs a link held since start-up and answers whether one ran.
struct DeepLinksContract {
  static constexpr std::string_view kName = "DeepLinksContract";
  virtual ~DeepLinksContract() = default;
  virtual bool CheckIfExecuteBranch() = 0;
};

// Notifications: runs a tapped message held since start-up and answers whether one ran.
struct NotificationsContract {
  static constexpr std::string_view kName = "NotificationsContract";
  virtual ~NotificationsContract() = default;
  virtual bool CheckHasNotification() = 0;
};

}  // namespace varko
