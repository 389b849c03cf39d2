#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/model/ServerEnums.h"
#include "core/model/User.h"

namespace varko {

// What a contract call that starts work answers at once. `Accepted`: the provider took the call
// and its callbacks, if any, will run. `NotAvailable`: the provider cannot do this yet; it has
// logged so, no callback runs, and the caller tells the user (the text "feature-not-available").
enum class [[nodiscard]] ContractAnswer { Accepted, NotAvailable };

// Logs that the contract method `what` ("RegistrationContract::RedoExterior360") is not available
// from its provider yet and answers `NotAvailable`.
ContractAnswer NotAvailable(std::string_view what);

class Runtime;
// The caller's side: shows the toast "feature-not-available" for a `NotAvailable` answer and
// answers whether it did.
bool ToastIfNotAvailable(Runtime& runtime, ContractAnswer answer);

// What the core's start-up, splash, bottom bar and menu ask of the areas that own the
// behaviour. Each area implements its contract and provides it on the application object when
// its module starts (`app.Provide<AccountsContract>(manager)`); the core asks with
// `app.Get<AccountsContract>()`.

// The home area's screens that other areas open. The area answers no calls of theirs.
struct HomeContract {
  static constexpr const char* SCREEN = "Home";
  static constexpr const char* FAVORITES_SCREEN = "Favorite";
  static constexpr const char* SEARCH_SCREEN = "Search";
  static constexpr const char* ABOUT_SCREEN = "About";
  static constexpr const char* HOW_TO_BUY_SCREEN = "HowToBuy";
  static constexpr const char* HOW_TO_SELL_SCREEN = "HowToSell";
  static constexpr const char* CONTACT_SCREEN = "Contact";
  static constexpr const char* EXPERIENCE_RATE_SCREEN = "ExperienceRate";
};

// The account manager: the signed-in user, the user file and the device registration.
struct AccountsContract {
  static constexpr std::string_view kName = "AccountsContract";
  // The screens of the accounts area that other areas open.
  static constexpr const char* LOGIN_SCREEN = "Login";
  static constexpr const char* PROFILE_SCREEN = "Profile";
  static constexpr const char* CHATS_SCREEN = "DirectChat";
  static constexpr const char* BUYER_ONBOARD_SCREEN = "BuyerOnBoard";
  static constexpr const char* SELLER_ONBOARD_SCREEN = "SellerOnBoard";
  static constexpr const char* DOCUMENTS_ONBOARD_SCREEN = "DocumentsOnboard";
  static constexpr const char* AR_ONBOARD_SCREEN = "AROnboard";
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
  virtual int UserId() const = 0;
  virtual std::string UserName() const = 0;
  virtual bool UserChangesAppMode() const = 0;
  virtual DatabaseModel::UserMode CurrentUserMode() const = 0;
  virtual void GoToUserPanel() = 0;
  virtual void Logout(int userId) = 0;
  // The signed-in user's record; nothing when nobody is signed in.
  virtual const DatabaseModel::User* SignedInUser() const = 0;
  // The file names of the user's own driving licence and selfie pictures, local or (with
  // `upload`) in the object store.
  virtual std::string GetUserCnhFilename(bool upload) const = 0;
  virtual std::string GetUserSelfieFilename(bool upload) const = 0;
};

// The registration manager: the entry of the selling flow.
struct RegistrationContract {
  static constexpr std::string_view kName = "RegistrationContract";
  // The selling flow's wizard.
  static constexpr const char* REGISTER_SCREEN = "VehicleRegister";
  virtual ~RegistrationContract() = default;
  // The registration through which a listed vehicle was made in the application, made the
  // current one: onResponse(true) when there is one, onResponse(false) when the vehicle was
  // registered elsewhere or the reply cannot be read, onError with the standard text on a failure.
  virtual ContractAnswer GetRegisterInfoByVehicleId(int vehicleId, std::function<void(bool found)> onResponse,
                                                    std::function<void(const std::string& message)> onError) = 0;
  // The owner's redo of the current registration's 360 exterior or panoramic interior pictures;
  // `onFinished` runs when the new interior picture was taken.
  virtual ContractAnswer RedoExterior360(int vehicleId) = 0;
  virtual ContractAnswer RedoPanoramicInterior(int vehicleId, std::function<void()> onFinished) = 0;

  virtual void GoToVehicleRegister() = 0;
  // Asks the server for the signed-in user's registration in progress: onResponse(true) when
  // there is one, onResponse(false) when there is none or the reply cannot be read, onError with
  // the standard text on a failure.
  virtual void GetRegisterInfo(std::function<void(bool hasRegistration)> onResponse,
                               std::function<void(const std::string& message)> onError) = 0;
  // The id of the registration held now, 0 when none is.
  virtual int CurrentRegisterId() const = 0;
  // Leaving the documents onboarding by its back button: neither document's camera opens when the
  // wizard shows again (clears readingCnhOnBoard and readingCrlvOnBoard).
  virtual void ClearDocumentsOnboardReading() = 0;
  // Queues the signed-in user's own driving-licence picture (taken by the camera screen into the
  // cache folder) for the licence bucket; answers the name it will have there, empty when nothing
  // was queued. `onSuccess` runs once it has landed.
  virtual std::string UploadUserCNH(std::function<void()> onSuccess) = 0;
  // The answer to a registration's contract: onResponse(success, message) with the server's
  // answer, onError with the standard connection or server text.
  virtual void SetContractAccepted(int registerId, const std::string& selfieFilename,
                                   std::function<void(bool success, const std::string& message)> onResponse,
                                   std::function<void(const std::string& message)> onError) = 0;
  virtual void SetContractRefused(int registerId,
                                  std::function<void(bool success, const std::string& message)> onResponse,
                                  std::function<void(const std::string& message)> onError) = 0;
};

// The document screen "Contract": shows a contract or term, takes the selfie of an acceptance and
// uploads it. Provided by the area that owns the screen.
struct DocumentScreenContract {
  static constexpr std::string_view kName = "DocumentScreenContract";
  static constexpr const char* SCREEN = "Contract";
  virtual ~DocumentScreenContract() = default;
  // Opens "Contract" (no history entry) and loads the document at `url`. `onAccept` runs after
  // the selfie (identified by `pictureIdentificationId`) was taken and uploaded, with PictureName()
  // set; `onDecline` after the user confirmed the refusal. With `showAcceptButtonOnInit` the accept
  // button is usable at once, otherwise once the document was read to its end.
  virtual ContractAnswer ReadFile(const std::string& url, std::function<void()> onAccept, std::function<void()> onDecline,
                                  bool needPicture, int pictureIdentificationId, bool showAcceptButtonOnInit) = 0;
  // The uploaded selfie's file name of the last acceptance.
  virtual std::string PictureName() const = 0;
};

// What a camera screen is opened for (the values of the registration's camera purposes).
enum class CameraPurpose : int { CRLV = 0, CNH = 1, EXTERIOR = 2, INTERIOR = 3, EXTRAS = 4, FLAWS = 5,
                                 EXTERIOR_360_STUDIO = 6, USER_CNH = 7 };

// The in-app camera screen "NativeCamera". Provided by the area that owns the screen.
struct CameraContract {
  static constexpr std::string_view kName = "CameraContract";
  static constexpr const char* SCREEN = "NativeCamera";
  virtual ~CameraContract() = default;
  // Opens the camera on top of the screen shown (no history entry), prepared for `pictures`
  // pictures of that purpose, with one guidance message per picture; it goes back to the previous
  // screen when done.
  virtual ContractAnswer Initialize(CameraPurpose purpose, bool landscape, int pictures,
                                    const std::vector<std::string>& messages, int firstPicture) = 0;
  // Whether the last opening ended with its pictures taken and saved, and for which purpose.
  virtual bool Finished() const = 0;
  virtual CameraPurpose Purpose() const = 0;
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
                                   std::function<void()> onError) = 0;
  // Marks a notification viewed: onSuccess when the server's `success` is true, onError on a
  // failure or a refusal.
  virtual void SetViewedNotification(int id, std::function<void()> onSuccess = {},
                                     std::function<void()> onError = {}) = 0;
  // The document flows a notification opens; each checks that the user is its addressee first
  // (someone else's document is refused with a toast and the home screen: `Accepted`).
  virtual ContractAnswer OpenContractNotification(const std::string& contractUrl, int registerId, int targetUserId,
                                                  int requestId, int notificationId) = 0;
  virtual ContractAnswer OpenSaleContractNotification(int vehicleId, int targetUserId, int notificationId) = 0;
  virtual ContractAnswer OpenWithdrawalTermNotification(int vehicleId, int targetUserId, int notificationId) = 0;
};

}  // namespace varko
