#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/model/ServerEnums.h"
#include "core/model/User.h"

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
  // The signed-in user's record; nothing when nobody is signed in.
  virtual const DatabaseModel::User* SignedInUser() const { return nullptr; }
  // The file names of the user's own driving licence and selfie pictures, local or (with
  // `upload`) in the object store.
  virtual std::string GetUserCnhFilename(bool upload) const = 0;
  virtual std::string GetUserSelfieFilename(bool upload) const = 0;
};

// The registration manager: the entry of the selling flow.
struct RegistrationContract {
  static constexpr std::string_view kName = "RegistrationContract";
  virtual ~RegistrationContract() = default;
  // The registration through which a listed vehicle was made in the application, made the
  // current one: onResponse(true) when there is one, onResponse(false) when the vehicle was
  // registered elsewhere or the reply cannot be read, onError with the standard text on a failure.
  virtual void GetRegisterInfoByVehicleId(int vehicleId, std::function<void(bool found)> onResponse,
                                          std::function<void(const std::string& message)> onError) {
    (void)vehicleId;
    (void)onError;
    if (onResponse) onResponse(false);
  }
  // The owner's redo of the current registration's 360 exterior or panoramic interior pictures;
  // `onFinished` runs when the new interior picture was taken.
  virtual void RedoExterior360(int vehicleId) { (void)vehicleId; }
  virtual void RedoPanoramicInterior(int vehicleId, std::function<void()> onFinished) {
    (void)vehicleId;
    (void)onFinished;
  }

  virtual void GoToVehicleRegister() = 0;
  // Asks the server for the signed-in user's registration in progress: onResponse(true) when
  // there is one, onResponse(false) when there is none or the reply cannot be read, onError with
  // the standard text on a failure.
  virtual void GetRegisterInfo(std::function<void(bool hasRegistration)> onResponse,
                               std::function<void(const std::string& message)> onError) {
    if (onResponse) onResponse(false);
    (void)onError;
  }
  // The id of the registration held now, 0 when none is.
  virtual int CurrentRegisterId() const { return 0; }
  // Leaving the documents onboarding by its back button: neither document's camera opens when the
  // wizard shows again (clears readingCnhOnBoard and readingCrlvOnBoard).
  virtual void ClearDocumentsOnboardReading() {}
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

  // The first in-app notification of the signed-in user (a JSON object): onSuccess with it,
  // onError when the request failed or the list is empty; nothing with nobody signed in or an
  // unreadable reply.
  virtual void GetAppNotifications(std::function<void(const nlohmann::json& notification)> onSuccess,
                                   std::function<void()> onError) {
    (void)onSuccess;
    (void)onError;
  }
  // Marks a notification viewed: onSuccess for any success record, onError on a failure.
  virtual void SetViewedNotification(int id, std::function<void()> onSuccess = {},
                                     std::function<void()> onError = {}) {
    (void)id;
    (void)onSuccess;
    (void)onError;
  }
  // The document flows a notification opens; each checks that the user is its addressee.
  virtual void OpenContractNotification(const std::string& contractUrl, int registerId, int targetUserId,
                                        int requestId, int notificationId) {
    (void)contractUrl, (void)registerId, (void)targetUserId, (void)requestId, (void)notificationId;
  }
  virtual void OpenSaleContractNotification(int vehicleId, int targetUserId, int notificationId) {
    (void)vehicleId, (void)targetUserId, (void)notificationId;
  }
  virtual void OpenWithdrawalTermNotification(int vehicleId, int targetUserId, int notificationId) {
    (void)vehicleId, (void)targetUserId, (void)notificationId;
  }
};

}  // namespace varko
