/*
 * Sends the account operations to the server and turns the replies into callbacks and changes of
 * the held user. A method collects its fields, posts them and returns; the outcome arrives later
 * in the reply handler, which generally rules out connection errors first and then reads feedback
 * or a record. Sign-in and sign-up store their user through SetUser, and device registration reads
 * the id from there, so storing comes before registering. SendValidateSMS and CheckCode are tied
 * together by _smsPhone, which names the phone a code may confirm. Logout clears the local state
 * without waiting for the server.
 */
#include "accounts/AccountManager.h"

#include "core/app/Contracts.h"
#include "accounts/DeviceRegistration.h"
#include "accounts/NotificationManager.h"
#include "core/app/AppManager.h"
#include "core/app/DebugManager.h"
#include "core/model/JsonMapping.h"
#include "core/model/SuccessFeedback.h"
#include "core/net/Database.h"
#include "core/net/ServerReply.h"
#include "core/storage/FileManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/device/Device.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace varko {

using DatabaseModel::SuccessFeedback;
using DatabaseModel::User;
using Kind = ServerReply::Kind;

namespace {

// Returns void, which lets the reply handlers write "return Run(...)" to report an outcome and
// leave in one statement.
template <class F, class... Args>
void Run(const F& f, Args&&... args) {
  if (f) f(std::forward<Args>(args)...);
}

// The application's own log; the reply itself may hold personal data and is not written.
void LogParseError(const std::string& endpoint) { DebugManager::LogError("function:" + endpoint + " - error: unreadable reply"); }

}  // namespace

void AccountManager::ValidateRegister(User user, bool edit, Action onSuccess, TextCallback onError) {
  std::string error;
  // The checks stop at the first failure, so error holds the message for that field alone, in the
  // order name, e-mail, password, phone.
  if (!ValidateName(user.name, error) || !ValidateEmail(user.email, error) ||
      !ValidatePassword(user.password, error) || !ValidatePhone(user.phone, error)) {
    Run(onError, error);
    return;
  }
  // Editing sends the new data to the server at once. The other path only finds out whether the
  // e-mail is free; creating the account takes a separate call to Register.
  if (edit) {
    EditNewUserInfo(std::move(user), std::move(onSuccess), std::move(onError));
    return;
  }
  CheckUser(
      std::move(user),
      [this, onSuccess, onError](bool taken) {
        if (taken) {
          Run(onError, Translate("email-already-exists"));
        } else {
          Run(onSuccess);
        }
      },
      onError, false);
}

void AccountManager::ValidateLogin(const std::string& email, const std::string& password, TextCallback onSuccess,
                                   TextCallback onError) {
  std::string error;
  // Input that fails these local rules is reported without a request.
  if (!ValidateEmail(email, error) || !ValidatePassword(password, error)) {
    Run(onError, error);
    return;
  }
  CheckLogin(email, password, std::move(onSuccess), std::move(onError));
}

void AccountManager::CheckLogin(const std::string& email, const std::string& password, TextCallback onSuccess,
                                TextCallback onError) {
  SqlParameters fields;
  fields.Add("email", email);
  fields.Add("password", password);
  Database::Post(*this, "User/get", fields, [this, password, onSuccess, onError](const Reply& reply) {
    const Kind kind = reply.kind;
    if (ServerReply::IsConnectionError(kind)) return Run(onError, ConnectionError());
    if (ServerReply::IsServerError(kind)) return Run(onError, ServerError());
    // A successful sign-in arrives as a record, so feedback of whatever content ends in onError
    // here.
    if (kind == Kind::SuccessFeedback) {
      const auto feedback = reply.ReadFeedback();
      if (!feedback) return Run(onError, ServerError());
      if (feedback->message == "user_dont_exist") return Run(onError, Translate("invalid-user-error"));
      if (feedback->message == "password_invalid") return Run(onError, Translate("default-type-error"));
      return Run(onError, Translate("server-error"));
    }
    auto user = reply.ReadRecord<User>();
    // Both tests are needed: the record must be readable and the reply must have been classed as a
    // record.
    if (!user || kind != Kind::Record) {
      LogParseError("User/get");
      return Run(onError, ServerError());
    }
    // The typed password goes into the held user in place of what the reply contained;
    // WriteUserFile later strips it from the file.
    user->password = password;
    // With no callback and a non-zero id, SetUser stores the user before it returns, and the next
    // line depends on that. Passing a callback here would make currentUser change only after
    // another reply.
    SetUser(*user, false, nullptr);
    if (currentUser && currentUser->is_authenticated) {
      // Only a confirmed user is written to the file. An unconfirmed one stays in memory until
      // CheckCode succeeds.
      SaveCurrentUser();
      Run(onSuccess, std::string("Previous"));
    } else {
      Run(onSuccess, std::string("Register"));
    }
  });
}

void AccountManager::CheckUser(const std::string& email, BoolCallback onResult, TextCallback onError) {
  CheckUser(User(email), std::move(onResult), std::move(onError), false);
}

void AccountManager::CheckUser(User user, BoolCallback onResult, TextCallback onError, bool setUser) {
  SqlParameters fields;
  fields.Add("email", user.email);
  Database::Post(*this, "User/check", fields, [this, user, onResult, onError, setUser](const Reply& reply) {
    const Kind kind = reply.kind;
    if (ServerReply::IsConnectionError(kind)) return Run(onError, ConnectionError());
    const auto feedback = reply.ReadFeedback();
    if (!feedback) return Run(onError, ServerError());
    // The sense is turned round: success from the server means the address is free, so onResult
    // gets false, while "user_exist" gives true.
    if (feedback->success) {
      if (setUser) SetUser(user, false, nullptr);
      return Run(onResult, false);
    }
    // An existing user is an answer, not an error, so it goes to onResult. Other refusals go to
    // onError.
    if (feedback->message == "user_exist") return Run(onResult, true);
    Run(onError, Translate("server-error"));
  });
}

void AccountManager::Register(User user, Action onSuccess, TextCallback onError) {
  Log::Info("REGISTER");
  SqlParameters fields;
  fields.Add("name", user.name);
  fields.Add("email", user.email);
  fields.Add("password", user.password);
  fields.Add("phone", FullPhone(user.phone));
  Database::Post(*this, "User/save", fields, [this, user, onSuccess, onError](const Reply& reply) {
    const Kind kind = reply.kind;
    // The result is chosen here but reported only after the device call at the end, so the caller
    // hears of it once the device has been dealt with.
    std::function<void()> outcome;
    if (ServerReply::IsConnectionError(kind)) {
      outcome = [this, onError] { Run(onError, ConnectionError()); };
    } else if (kind == Kind::SuccessFeedback) {
      const auto feedback = reply.ReadFeedback();
      if (feedback && feedback->success) {
        // Success feedback carries no user record, so onSuccess runs with currentUser as it was.
        outcome = [onSuccess] { Run(onSuccess); };
      } else if (feedback && feedback->message == "user_exist") {
        outcome = [this, onError] { Run(onError, Translate("user-already-exists")); };
      } else {
        outcome = [this, onError] { Run(onError, ServerError()); };
      }
    } else if (auto created = reply.ReadRecord<User>(); created && kind == Kind::Record) {
      // The reply may leave the password out; the one typed is then kept in the held user.
      if (created->password.empty()) created->password = user.password;
      // Must come before GetDevice below, which reads the id of currentUser when it builds its
      // fields.
      SetUser(*created, false, nullptr);
      outcome = [onSuccess] { Run(onSuccess); };
    } else {
      // A server error is already known as such; only a reply that could not be understood is
      // logged as unreadable.
      if (!ServerReply::IsServerError(kind)) LogParseError("User/save");
      outcome = [this, onError] { Run(onError, ServerError()); };
    }
    // Passed as onEnd, so the registration result is reported even when the device call fails. The
    // device errors themselves are dropped.
    GetDevice(outcome, nullptr, nullptr);
  });
}

void AccountManager::EditNewUserInfo(User user, Action onSuccess, TextCallback onError) {
  // Replaced before sending and before the handler copies user, so the server and the held user
  // get the same full form and the later comparison with currentUser->phone is like with like. The
  // caller passes the number without its prefix.
  user.phone = FullPhone(user.phone);
  SqlParameters fields;
  fields.Add("user_id", std::to_string(currentUser ? currentUser->id : 0));
  fields.Add("name", user.name);
  fields.Add("email", user.email);
  fields.Add("password", user.password);
  fields.Add("phone", user.phone);
  Database::Post(*this, "User/editNewUserInfo", fields, [this, user, onSuccess, onError](const Reply& reply) {
    const Kind kind = reply.kind;
    if (ServerReply::IsConnectionError(kind)) return Run(onError, ConnectionError());
    if (ServerReply::IsServerError(kind)) return Run(onError, ServerError());
    const auto feedback = reply.ReadFeedback();
    if (feedback && feedback->success) {
      // A code sent earlier was for the phone held before this change.
      if (!currentUser || currentUser->phone != user.phone) _smsPhone.reset();
      // Comes after the phone comparison, which needs the old user still in place.
      SetUser(user, true, nullptr);
      return Run(onSuccess);
    }
    if (feedback && feedback->message == "email_already_exist") {
      return Run(onError, std::string("Já existe um usuário com o novo email que você cadastrou."));
    }
    Run(onError, std::string("Erro desconhecido."));
  });
}

void AccountManager::GetUserId(const std::string& email, UserCallback onSuccess, TextCallback onError) {
  SqlParameters fields;
  fields.Add("email", email);
  Database::Post(*this, "User/getUserId", fields, [this, onSuccess, onError](const Reply& reply) {
    const Kind kind = reply.kind;
    if (ServerReply::IsConnectionError(kind)) return Run(onError, ConnectionError());
    if (kind == Kind::SuccessFeedback) {
      const auto feedback = reply.ReadFeedback();
      // Hands over the server's message untranslated, unlike most errors here; a caller that shows
      // it has to translate it.
      if (feedback && !feedback->success) return Run(onError, feedback->message);
      // Feedback that reports success still lacks the id that was asked for, so it counts as a
      // failure.
      return Run(onError, ServerError());
    }
    const auto user = reply.ReadRecord<User>();
    // Id 0 means "not known yet" to SetUser, so accepting it would give back the very value the
    // lookup was meant to replace.
    if (!user || kind != Kind::Record || user->id == 0) return Run(onError, ServerError());
    Run(onSuccess, *user);
  });
}

void AccountManager::SendValidateSMS(const std::string& phone, TextCallback onError, Action onSuccess) {
  SqlParameters fields;
  fields.Add("email", currentUser ? currentUser->email : std::string());
  fields.Add("phone", phone);
  // Taken when the request is made, not when the reply arrives. If the user's phone is edited in
  // between, _smsPhone keeps the old one and CheckCode refuses the code.
  const std::optional<std::string> heldPhone = currentUser ? std::optional(currentUser->phone) : std::nullopt;
  Database::Post(*this, "User/sendValidateSMS", fields, [this, heldPhone, onError, onSuccess](const Reply& reply) {
    const Kind kind = reply.kind;
    if (ServerReply::IsConnectionError(kind)) return Run(onError, ConnectionError());
    const auto feedback = reply.ReadFeedback();
    if (!feedback) return Run(onError, ServerError());
    if (feedback->success) {
      // Without a held user this is empty, and CheckCode then refuses until a new code is sent.
      _smsPhone = heldPhone;
      // Starts the countdown that Update runs down from 60. It is set before onSuccess, so a
      // screen opened by that callback already sees the waiting state.
      waitingToResend = true;
      timeLeftUntilCodeResend = TIME_UNTIL_RESEND_CODE;
      return Run(onSuccess);
    }
    if (feedback->message == "data_not_save") return Run(onError, Translate("generate-code-error"));
    if (feedback->message == "user_dont_exist") return Run(onError, Translate("invalid-user-error"));
    Run(onError, Translate("send-sms-error"));
  });
}

void AccountManager::CheckCode(const std::string& code, Action onSuccess, TextCallback onError) {
  // Refused without a request. If a code was sent while the user held "+5511987654321" and the
  // phone was then changed, the two strings differ and the old code cannot confirm the new phone.
  if (!currentUser || !_smsPhone || *_smsPhone != currentUser->phone) {
    // No code was sent for the phone held now: a new code is needed.
    Run(onError, Translate("message-wrong-value"));
    return;
  }
  SqlParameters fields;
  fields.Add("email", currentUser->email);
  fields.Add("code", code);
  Database::Post(*this, "User/validateCode", fields, [this, onSuccess, onError](const Reply& reply) {
    const Kind kind = reply.kind;
    if (ServerReply::IsConnectionError(kind)) return Run(onError, ConnectionError());
    const auto feedback = reply.ReadFeedback();
    if (!feedback) return Run(onError, ServerError());
    if (feedback->success) {
      waitingToResend = false;
      timeLeftUntilCodeResend = 0;
      // A confirmation uses up the code: another CheckCode needs a new SMS first.
      _smsPhone.reset();
      // Register and an unconfirmed sign-in kept the user in memory only, so this is where such a
      // user reaches the file.
      SaveCurrentUser();
      return Run(onSuccess);
    }
    if (feedback->message == "code_not_is_same") return Run(onError, Translate("message-wrong-value"));
    Run(onError, Translate("server-error"));
  });
}

void AccountManager::Logout(int userId) {
  Log::Info("Entrou em Logout");
  // The held user's id wins; the argument counts only when nobody is held, as when SetUser refuses
  // a stored user at start-up.
  if (currentUser) userId = currentUser->id;
  // Posted while the id is still at hand. The local logout below does not wait for the reply, and
  // a failure only shows a toast.
  LogoutFromDevice(userId, [this](const std::string& text) { ShowToast(text); });
  if (_fileManager) _fileManager->RemoveFolder("images/");
  if (AppManager* app = AppManager::GetInstance(runtime())) app->CheckCurrentVersion();
  // Has to follow the lines that read currentUser, as it clears the user and deletes the file.
  ResetUser();
  if (_interfaceManager) {
    _interfaceManager->ResetHistoric();
    _interfaceManager->SetInterface(HomeContract::SCREEN, false, true);
  }
  Log::Info("Finalizou o Logout");
}

void AccountManager::LogoutFromDevice(int userId, TextCallback onError) {
  SqlParameters fields;
  fields.Add("uuid", DeviceUniqueId());
  fields.Add("user_id", std::to_string(userId));
  Database::Post(*this, "User/logoutFromDevice", fields, [this, onError](const Reply& reply) {
    const Kind kind = reply.kind;
    if (ServerReply::IsConnectionError(kind)) return Run(onError, ConnectionError());
    if (ServerReply::IsServerError(kind)) return Run(onError, ServerError());
    if (kind == Kind::SuccessFeedback) {
      // Success is silent: there is no callback for it, and the caller learns only of failures.
      if (reply.IsSuccess()) return;
      const auto feedback = reply.ReadFeedback();
      // The server's message serves as a translation key here.
      return Run(onError, feedback ? Translate(feedback->message) : ServerError());
    }
    Run(onError, Translate(reply.text));
  });
}

// Registers this device for the current user and learns the country from the reply. For each
// reply, onSuccess or onError runs first and onEnd last, so onEnd suits work that must go on
// whatever happened.
void AccountManager::GetDevice(Action onEnd, Action onSuccess, TextCallback onError) {
  AppManager* app = AppManager::GetInstance(runtime());
  NotificationManager* notifications = app ? app->Manager<NotificationManager>() : nullptr;
  // A signed-out device is sent with user id -1, and with an empty token when there is no
  // notification manager.
  const auto fields = DeviceRegistration::Fields(runtime().device().deviceInfo(), currentUser ? currentUser->id : -1,
                                                 AppContext::Of(runtime()).config.GetString("appVersion"),
                                                 notifications ? notifications->token : std::string());
  Database::Post(*this, "User/getDevice", fields, [this, onEnd, onSuccess, onError](const Reply& reply) {
    const Kind kind = reply.kind;
    if (ServerReply::IsConnectionError(kind)) {
      Run(onError, ConnectionError());
    } else if (ServerReply::IsServerError(kind)) {
      Run(onError, ServerError());
    } else if (const auto read = DeviceRegistration::ReadReply(reply.text)) {
      // The country is taken even when the feedback is a refusal, and before the callbacks, so
      // they already see the new phone rules and calling code.
      if (read->country) SetCountryCode(*read->country);
      if (read->feedback.success) {
        Run(onSuccess);
      } else if (read->feedback.message == "user_dont_exist") {
        Run(onError, Translate("user-not-registered"));
      } else {
        Run(onError, ServerError());
      }
    } else {
      LogParseError("User/getDevice");
      Run(onError, ServerError());
    }
    Run(onEnd);
  });
}

void AccountManager::ForgetPassword(const std::string& email, Action onSuccess, TextCallback onError) {
  // The language of the e-mail request follows the country in use; before the server has reported
  // one, that is BR.
  const auto language = LocalizationManager::GetCountryLanguage(CurrentCountry());
  SqlParameters fields;
  fields.Add("email", email);
  fields.Add("language", std::string(LocalizationManager::LanguageName(language)));
  Database::Post(*this, "User/forgetPassword", fields, [this, email, onSuccess, onError](const Reply& reply) {
    const Kind kind = reply.kind;
    if (ServerReply::IsConnectionError(kind)) return Run(onError, ConnectionError());
    const auto feedback = reply.ReadFeedback();
    if (!feedback) return Run(onError, ServerError());
    if (feedback->success) {
      // Set only once the server accepts, so a refused request leaves the earlier address. The
      // handler holds its own copy of email, since the caller's string may be gone by then.
      passwordRecoveryEmail = email;
      return Run(onSuccess);
    }
    if (feedback->message == "user_dont_exist") return Run(onError, Translate("user-not-registered"));
    Run(onError, ServerError());
  });
}

// Sends the type already in currentUser, so the caller changes it there first. On false nothing is
// rolled back here; restoring the old value is up to the caller.
void AccountManager::ChangeType(BoolCallback onResponse) {
  SqlParameters fields;
  fields.Add("user_id", std::to_string(currentUser ? currentUser->id : 0));
  fields.Add("type", std::to_string(currentUser ? static_cast<int>(currentUser->type) : 0));
  Database::Post(*this, "User/changeType", fields, [onResponse](const Reply& reply) { Run(onResponse, reply.IsSuccess()); });
}

void AccountManager::ChangeMode(BoolCallback onResponse) {
  SqlParameters fields;
  fields.Add("user_id", std::to_string(currentUser ? currentUser->id : 0));
  fields.Add("current_mode", std::to_string(currentUser ? static_cast<int>(currentUser->current_mode) : 0));
  // Connection errors, refusals and unreadable replies all reach the caller as a plain false. As
  // in ChangeType, the value sent is the one currentUser holds at the call.
  Database::Post(*this, "User/changeMode", fields, [onResponse](const Reply& reply) { Run(onResponse, reply.IsSuccess()); });
}

void AccountManager::GetUserARSettings(Action onSuccess, Action onFailed) {
  SqlParameters fields;
  fields.Add("user_id", std::to_string(currentUser ? currentUser->id : 0));
  Database::Post(*this, "User/getARSettings", fields, [this, onSuccess, onFailed](const Reply& reply) {
    // Both failure exits leave earlier settings in place, and onFailed gets no reason.
    if (reply.kind != Kind::Record) return Run(onFailed);
    auto settings = reply.ReadRecord<DatabaseModel::ARSettings>();
    if (!settings) return Run(onFailed);
    // Stored before onSuccess, so the callback can read the new settings from the manager.
    currentUserARSettings = *settings;
    Run(onSuccess);
  });
}

}  // namespace varko
