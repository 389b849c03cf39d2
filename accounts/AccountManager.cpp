/*
 * Keeps the signed-in user in memory and in the user file, and holds the helpers that the sign-in
 * requests lean on. At start-up LoadUserFile reads the stored record and passes it to SetUser,
 * which resolves a missing id or asks the server for a fresh record before currentUser is
 * replaced. ResetUser undoes this by removing the file and clearing the user state. Init has to
 * run first, since it fills the manager pointers; until then they are null and the code here skips
 * the work or falls back.
 */
#include "accounts/AccountManager.h"

#include <ctime>
#include <tuple>
#include <type_traits>

#include "accounts/AccountValidation.h"
#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/model/JsonMapping.h"
#include "core/model/SuccessFeedback.h"
#include "core/net/Database.h"
#include "core/net/ServerReply.h"
#include "core/storage/FileManager.h"
#include "core/storage/SerializeUtility.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/device/Device.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace varko {

namespace {

// A text of the user file cut to its limit without splitting a character; other fields as they are.
template <class M>
void CutText(M& value) {
  if constexpr (std::is_same_v<M, std::string>) {
    if (value.size() <= AccountManager::MAX_USER_TEXT_BYTES) return;
    // The string is longer than the limit, so value[end] exists. While that byte is a UTF-8
    // continuation byte, the cut would split a character and moves back. For a two-byte character
    // at offsets 511 and 512, end goes from 512 to 511 and the whole character is dropped.
    std::size_t end = AccountManager::MAX_USER_TEXT_BYTES;
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
    value.resize(end);
  }
}

}  // namespace

using DatabaseModel::CountryCode;
using DatabaseModel::SuccessFeedback;
using DatabaseModel::User;
using Kind = ServerReply::Kind;

// Computed during static initialization, so a static object in another source file cannot rely on
// it being ready.
const std::string AccountManager::USER_KEY = ::SerializeUtility::Base64Encode("user");

namespace {

template <class... Args>
void Run(const std::function<void(Args...)>& f, Args... args) {
  if (f) f(args...);
}

}  // namespace

void AccountManager::Init() {
  AppManager* app = AppManager::GetInstance(runtime());
  if (!app) return;
  _interfaceManager = app->GetInterfaceManager();
  _localizationManager = app->GetLocalizationManager();
  _fileManager = app->GetFileManager();
  _database = app->GetDatabase();
}

void AccountManager::Update() {
  if (!waitingToResend) return;
  runtime().RequestFrame();  // the countdown counts frame time
  timeLeftUntilCodeResend -= static_cast<float>(runtime().time().deltaTime());
  // The last step may overshoot: 0.01 left minus a frame of 0.016 gives -0.006. Test
  // waitingToResend, not the time for exactly zero.
  if (timeLeftUntilCodeResend <= 0) waitingToResend = false;
}

std::string AccountManager::Translate(std::string_view key) const {
  // Without a localization manager the key itself is shown, so a message is not blank.
  return _localizationManager ? _localizationManager->GetValue(key) : std::string(key);
}

std::string AccountManager::ConnectionError() const { return ContentManager::GetStandardConnectionErrorMessage(runtime()); }
std::string AccountManager::ServerError() const { return ContentManager::GetStandardServerErrorMessage(runtime()); }

void AccountManager::ShowToast(const std::string& text) { UiSystem::Of(runtime()).toasts().Show(text); }

void AccountManager::GoToUserPanel() {
  if (_interfaceManager) _interfaceManager->SetInterface(HasUser() ? PROFILE_SCREEN : LOGIN_SCREEN, false, true);
}

// The raw field may still be 0 here; PhoneLength then answers 11, the same as for BR.
int AccountManager::GetPhoneCharsLength() const { return AccountValidation::PhoneLength(currentCountryCode); }

CountryCode AccountManager::CurrentCountry() const {
  return currentCountryCode == CountryCode::PE ? CountryCode::PE : CountryCode::BR;
}

void AccountManager::RegisterDevice(std::function<void()> onEnd) {
  // Errors are dropped on purpose of the signature: the caller only learns that the reply was
  // handled, because GetDevice runs onEnd after success and failure alike.
  GetDevice(onEnd, nullptr, [onEnd](const std::string&) {});
}

void AccountManager::SetCountryCode(CountryCode code) {
  currentCountryCode = code == CountryCode::PE ? CountryCode::PE : CountryCode::BR;
}

std::string AccountManager::CallingCode() const {
  if (!_localizationManager) return {};
  return _localizationManager->GetValueByCountry("ddd", CurrentCountry());
}

// With a calling code of "55", "11987654321" becomes "+5511987654321". Pass only the number as
// typed: a phone that already has its prefix would get a second one.
std::string AccountManager::FullPhone(const std::string& typed) const { return "+" + CallingCode() + typed; }

namespace {

// The validators return a translation key, or an empty string for valid input. The error text is
// overwritten in both cases, so a message from an earlier check does not linger.
bool Report(const std::string& key, std::string& error, const std::function<std::string(std::string_view)>& tr) {
  error = key.empty() ? std::string() : tr(key);
  return key.empty();
}

}  // namespace

bool AccountManager::ValidateEmail(const std::string& email, std::string& error) const {
  return Report(AccountValidation::EmailError(email), error, [this](std::string_view k) { return Translate(k); });
}
bool AccountManager::ValidatePassword(const std::string& password, std::string& error) const {
  return Report(AccountValidation::PasswordError(password), error,
                [this](std::string_view k) { return Translate(k); });
}
bool AccountManager::ValidateName(const std::string& name, std::string& error) const {
  return Report(AccountValidation::NameError(name), error, [this](std::string_view k) { return Translate(k); });
}
bool AccountManager::ValidatePhone(const std::string& phone, std::string& error) const {
  return Report(AccountValidation::PhoneError(phone, currentCountryCode), error,
                [this](std::string_view k) { return Translate(k); });
}

std::string AccountManager::DeviceUniqueId() const { return runtime().device().deviceInfo().uniqueId; }

std::optional<User> AccountManager::ReadUserFile() const {
  if (!_fileManager) return std::nullopt;
  const auto file = _fileManager->LoadTextFile(USER_KEY, "", true, false, "json", FileManager::MAX_USER_FILE_BYTES);
  if (!file.ok() || file.text.empty()) return std::nullopt;
  auto user = DatabaseModel::FromJson<User>(file.text);
  if (!user) return std::nullopt;
  // Dropped even if the file does contain one, so a user restored from disk has an empty password.
  user->password.clear();
  return user;
}

void AccountManager::WriteUserFile(const User& user) {
  if (!_fileManager) return;
  // Clearing and cutting are done on a copy, so the user held in memory keeps the password and the
  // full texts.
  User copy = user;
  copy.password.clear();
  // Visits each member listed in User::Fields(), so a text field added to that list is cut without
  // a change here.
  std::apply([&](const auto&... field) { (CutText(copy.*(field.member)), ...); }, User::Fields());
  const auto status =
      _fileManager->SaveTextFile(USER_KEY, DatabaseModel::ToJson(copy), "", true, false, "json", FileManager::MAX_USER_FILE_BYTES);
  // A failed write is only logged. The caller is not told, and the user in memory stays valid for
  // this session.
  if (!status.ok()) Log::Error("user file not written");
}

void AccountManager::LoadUserFile(Action onLoad) {
  auto user = ReadUserFile();
  if (!user) {
    // An unreadable file is treated as no file: start-up goes on signed out.
    if (_fileManager && _fileManager->HasFile(USER_KEY + ".json")) _fileManager->RemoveFile(USER_KEY + ".json");
    Run(onLoad);
    return;
  }
  // Saving is requested so that a newer record from the server replaces the one just read.
  SetUser(std::move(*user), true, std::move(onLoad));
}

void AccountManager::ResetUser() {
  if (_fileManager && _fileManager->HasFile(USER_KEY + ".json")) _fileManager->RemoveFile(USER_KEY + ".json");
  creatingNewUser = false;
  newUserInfoChanged = false;
  currentUser.reset();
  currentUserARSettings.reset();
  passwordRecoveryEmail.clear();
  // A code sent for the previous user must not confirm a phone of the next one.
  _smsPhone.reset();
}

void AccountManager::ResetNewUserValues() {
  creatingNewUser = false;
  newUserInfoChanged = false;
}

// Takes one of three paths. A user with id 0 is first looked up by e-mail; a user with an id and
// no onFinished is stored before the method returns; with onFinished the server is asked first and
// currentUser changes when the reply arrives.
void AccountManager::SetUser(User user, bool save, Action onFinished) {
  if (user.id == 0) {
    const std::string email = user.email;
    GetUserId(
        email,
        [this, user, save, onFinished](const User& found) mutable {
          Log::Info("Got user id");
          // Only the id is taken from the reply; the other fields stay as the caller gave them.
          user.id = found.id;
          currentUser = user;
          if (save) WriteUserFile(user);
          Run(onFinished);
        },
        [this](const std::string&) {
          // A failed lookup ends in a logout instead of onFinished. The -1 is used only when no
          // user is held, since Logout prefers the held user's id.
          Logout(-1);
          ShowToast(Translate("message-session-expired"));
        });
    return;
  }
  if (!onFinished) {
    currentUser = user;
    if (save) WriteUserFile(user);
    return;
  }
  SqlParameters fields;
  fields.Add("uuid", DeviceUniqueId());
  fields.Add("email", user.email);
  fields.Add("id", std::to_string(user.id));
  Database::Post(*this, "User/getLoggedUser", fields, [this, user, save, onFinished](const Reply& reply) {
    const Kind kind = reply.kind;
    if (kind == Kind::SuccessFeedback) {
      const auto feedback = reply.ReadFeedback();
      // Only this explicit refusal signs the user out. Other feedback, even unreadable, keeps the
      // given user.
      if (feedback && !feedback->success && feedback->message == "user_dont_exist") {
        ShowToast(Translate("invalid-user-error"));
        Logout(user.id);
      } else {
        currentUser = user;
      }
    } else if (auto server = reply.ReadRecord<User>(); server && kind == Kind::Record) {
      // The held record keeps the password it was given; the file never holds it.
      if (server->password.empty()) server->password = user.password;
      currentUser = *server;
      if (save) WriteUserFile(*server);
    } else {
      // Reached on connection errors, among others: the given user is kept, so start-up can go on
      // offline, and the file is left as it was.
      currentUser = user;
    }
    // Runs after a logout too, so the callback should check HasUser. It is not empty, as that case
    // returned earlier.
    onFinished();
  });
}

void AccountManager::SaveCurrentUser() {
  // Sends the device again, now with the id of the current user.
  GetDevice(nullptr, nullptr, nullptr);
  if (currentUser) SetUser(*currentUser, true, nullptr);
}

std::string AccountManager::UserFilename(std::string_view prefix, bool upload) const {
  // For id 42 the name is "CNH-42.jpg", or "CNH-42-" plus a 14-digit local time and ".jpg" for an
  // upload. Without a user the id is 0.
  std::string name = std::string(prefix) + std::to_string(currentUser ? currentUser->id : 0);
  if (upload) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 14 digits and a terminator, 15 of the 16 bytes.
    char stamp[16] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    name += "-";
    name += stamp;
  }
  return name + ".jpg";
}

std::string AccountManager::GetUserCnhFilename(bool upload) const { return UserFilename("CNH-", upload); }
std::string AccountManager::GetUserSelfieFilename(bool upload) const { return UserFilename("selfie-", upload); }

}  // namespace varko
