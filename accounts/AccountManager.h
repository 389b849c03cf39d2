#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/Contracts.h"
#include "core/model/AppRecords.h"
#include "core/model/ServerEnums.h"
#include "core/model/User.h"
#include "core/net/SqlParameters.h"
#include "platform/runtime/Component.h"

namespace varko {

class Database;
class FileManager;
class InterfaceManager;
class LocalizationManager;

// The signed-in user, sign-in and sign-up, the user file, and device registration. Every
// operation runs on the main thread; server calls report through callbacks, and callbacks that
// are not given are skipped.
class AccountManager : public Component, public AccountsContract {
 public:
  static constexpr const char* kTypeName = "AccountManager";
  enum class LoginStep { EmailInput = 1, Login = 2, Register = 3 };

  using Action = std::function<void()>;
  using TextCallback = std::function<void(const std::string&)>;
  using BoolCallback = std::function<void(bool)>;
  using UserCallback = std::function<void(const DatabaseModel::User&)>;

  static constexpr int PASSWORD_MIN_SIZE = 4;
  static constexpr float TIME_UNTIL_RESEND_CODE = 60;
  static constexpr std::string_view USER_IMAGE_DIRECTORY = "user/image/";
  // Base64 of "user": the user file's name without its extension.
  static const std::string USER_KEY;

  std::optional<DatabaseModel::User> currentUser;
  std::optional<DatabaseModel::ARSettings> currentUserARSettings;
  bool creatingNewUser = false;
  bool newUserInfoChanged = false;
  bool waitingToResend = false;
  float timeLeftUntilCodeResend = 0;
  // The address of the last accepted password e-mail request; the signed-in user is not changed.
  std::string passwordRecoveryEmail;

  void Init();

  // What the core's start-up, bar and menu ask of this manager.
  std::string UserFileName() const override { return USER_KEY + ".json"; }
  void RegisterDevice(std::function<void()> onEnd) override;
  // The app's one country (every part reads it through here or `CurrentCountry(runtime)`).
  DatabaseModel::CountryCode CurrentCountry() const override;
  std::string UserName() const override { return currentUser ? currentUser->name : std::string(); }
  bool UserChangesAppMode() const override { return currentUser && currentUser->change_app_mode; }
  DatabaseModel::UserMode CurrentUserMode() const override {
    return currentUser ? currentUser->current_mode : DatabaseModel::UserMode{};
  }

  bool HasUser() const override { return currentUser.has_value(); }
  int UserId() const override { return currentUser ? currentUser->id : -1; }
  void GoToUserPanel() override;
  const DatabaseModel::User* SignedInUser() const override { return currentUser ? &*currentUser : nullptr; }
  int GetPhoneCharsLength() const;
  void SetCountryCode(DatabaseModel::CountryCode code) override;

  bool ValidateEmail(const std::string& email, std::string& error) const;
  bool ValidatePassword(const std::string& password, std::string& error) const;
  bool ValidateName(const std::string& name, std::string& error) const;
  bool ValidatePhone(const std::string& phone, std::string& error) const;

  void ValidateRegister(DatabaseModel::User user, bool edit, Action onSuccess, TextCallback onError);
  void ValidateLogin(const std::string& email, const std::string& password, TextCallback onSuccess,
                     TextCallback onError);
  // onSuccess receives "Previous" (signed in) or "Register" (the phone is still to be confirmed).
  void CheckLogin(const std::string& email, const std::string& password, TextCallback onSuccess,
                  TextCallback onError);
  // onResult receives whether the e-mail is taken.
  void CheckUser(const std::string& email, BoolCallback onResult, TextCallback onError);
  void CheckUser(DatabaseModel::User user, BoolCallback onResult, TextCallback onError, bool setUser);
  void Register(DatabaseModel::User user, Action onSuccess, TextCallback onError);
  void EditNewUserInfo(DatabaseModel::User user, Action onSuccess, TextCallback onError);
  void SendValidateSMS(const std::string& phone, TextCallback onError, Action onSuccess);
  void CheckCode(const std::string& code, Action onSuccess, TextCallback onError);
  void GetUserId(const std::string& email, UserCallback onSuccess, TextCallback onError);

  void SetUser(DatabaseModel::User user, bool save, Action onFinished);
  void SaveCurrentUser();
  void LoadUserFile(Action onLoad) override;
  // The record in the user file (password dropped), without side effects.
  std::optional<DatabaseModel::User> ReadUserFile() const;
  // Each text of the user file is cut to this many bytes (at a character boundary) when written,
  // so whatever the server sends, the file stays within what ReadUserFile accepts.
  static constexpr std::size_t MAX_USER_TEXT_BYTES = 512;
  void ResetUser();
  void ResetNewUserValues();

  void Logout(int userId) override;
  void LogoutFromDevice(int userId, TextCallback onError);
  void GetDevice(Action onEnd, Action onSuccess, TextCallback onError);
  void ForgetPassword(const std::string& email, Action onSuccess, TextCallback onError);
  void ChangeType(BoolCallback onResponse);
  void ChangeMode(BoolCallback onResponse);
  void GetUserARSettings(Action onSuccess, Action onFailed);

  std::string GetUserCnhFilename(bool upload) const override;
  std::string GetUserSelfieFilename(bool upload) const override;

  // The calling code of the country in use ("ddd" in its column of the translation table).
  std::string CallingCode() const;
  // A phone as sent and stored: "+" + calling code + the number as typed.
  std::string FullPhone(const std::string& typed) const;


 protected:
  void Update() override;

 private:
  // 0 until the server reports a country; every rule treats anything but PE as BR.
  DatabaseModel::CountryCode currentCountryCode{};
  std::string DeviceUniqueId() const;
  std::string Translate(std::string_view key) const;
  std::string ConnectionError() const;
  std::string ServerError() const;
  void WriteUserFile(const DatabaseModel::User& user);
  void ShowToast(const std::string& text);
  std::string UserFilename(std::string_view prefix, bool upload) const;

  InterfaceManager* _interfaceManager = nullptr;
  LocalizationManager* _localizationManager = nullptr;
  FileManager* _fileManager = nullptr;
  Database* _database = nullptr;
  // The held user's phone when the last SMS code was sent; a code confirms only that phone.
  std::optional<std::string> _smsPhone;
};

}  // namespace varko
