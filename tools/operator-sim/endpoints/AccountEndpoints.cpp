#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "tools/operator-sim/endpoints/AccountControls.h"
#include "tools/operator-sim/endpoints/Endpoints.h"

namespace operator_sim {

namespace {

using Json = nlohmann::ordered_json;

// How long a password-reset token from "User/forgetPassword" is accepted.
constexpr std::chrono::seconds RESET_TOKEN_LIFETIME{3600};
constexpr int PASSWORD_ITERATIONS = 10000;

std::string Hex(const unsigned char* bytes, std::size_t size) {
  std::string out;
  char two[3];
  for (std::size_t i = 0; i < size; ++i) {
    std::snprintf(two, sizeof two, "%02x", bytes[i]);
    out += two;
  }
  return out;
}

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) return {};
  return Hex(buffer.data(), buffer.size());
}

// Four random digits, the length the app's code screen takes.
std::string RandomCode() {
  unsigned char bytes[4];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
  std::string code;
  for (unsigned char b : bytes) code += static_cast<char>('0' + b % 10);
  return code;
}

std::string Pbkdf2(const std::string& password, const std::string& salt) {
  unsigned char out[32];
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                    PASSWORD_ITERATIONS, EVP_sha256(), sizeof out, out);
  return Hex(out, sizeof out);
}

// The stored form of a password: "pbkdf2$<salt>$<hash>"; the password itself is never kept.
std::string HashPassword(const std::string& password) {
  const std::string salt = RandomHex(16);
  return "pbkdf2$" + salt + "$" + Pbkdf2(password, salt);
}

bool PasswordMatches(const std::string& stored, const std::string& given) {
  if (!stored.starts_with("pbkdf2$")) return false;
  const std::size_t split = stored.find('$', 7);
  if (split == std::string::npos) return false;
  const std::string expected = stored.substr(split + 1);
  const std::string actual = Pbkdf2(given, stored.substr(7, split - 7));
  return expected.size() == actual.size() && CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string FieldText(const SimRequest& request, std::string_view name) { return request.Field(name).value_or(""); }

// The accounts: the sample users at first, then as the requests change them.
struct Accounts {
  Json& state;

  Json& Users() { return state["users"]; }
  Json* ByEmail(const std::string& email) {
    for (auto& user : Users()) {
      if (Lower(user.value("email", "")) == Lower(email) && !email.empty()) return &user;
    }
    return nullptr;
  }
  Json* ById(int id) {
    for (auto& user : Users()) {
      if (user.value("id", 0) == id && id > 0) return &user;
    }
    return nullptr;
  }
  int NextId() {
    int next = 1;
    for (const auto& user : Users()) next = std::max(next, user.value("id", 0) + 1);
    return next;
  }
};

// A user record as the server returns it: never with its password (or its hash).
Json Public(Json user) {
  user["password"] = "";
  return user;
}

std::string Feedback(bool success, const std::string& message) { return SuccessFeedback(success, message).dump(); }

template <class F>
auto WithAccounts(SimState& state, const SampleData& data, F&& handle) {
  return state.WithSection("accounts", [&](Json& section) {
    if (section.is_null()) {
      section = Json::object();
      section["users"] = Json::array();
      for (auto user : data.Users()) {
        user["password"] = HashPassword(user.value("password", ""));
        section["users"].push_back(std::move(user));
      }
      section["codes"] = Json::object();
      section["resets"] = Json::object();
      section["devices"] = Json::object();
    }
    Accounts accounts{section};
    return handle(accounts);
  });
}

template <class F>
SimReply WithAccounts(const ApiCall& call, F&& handle) {
  return WithAccounts(call.state, call.data, std::forward<F>(handle));
}

SimReply Get(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    Json* user = a.ByEmail(FieldText(call.request, "email"));
    if (!user) return SimReply::Json(Feedback(false, "user_dont_exist"));
    if (!PasswordMatches(user->value("password", ""), FieldText(call.request, "password"))) {
      return SimReply::Json(Feedback(false, "password_invalid"));
    }
    return SimReply::Json(Public(*user).dump());
  });
}

SimReply Check(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    if (a.ByEmail(FieldText(call.request, "email"))) return SimReply::Json(Feedback(false, "user_exist"));
    return SimReply::Json(Feedback(true, ""));
  });
}

SimReply Save(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    const std::string email = FieldText(call.request, "email");
    const std::string name = FieldText(call.request, "name");
    const std::string password = FieldText(call.request, "password");
    if (email.empty() || name.empty() || password.empty()) return SimReply::Json(Feedback(false, "invalid_data"));
    if (a.ByEmail(email)) return SimReply::Json(Feedback(false, "user_exist"));
    Json user = a.Users().empty() ? Json::object() : a.Users().front();
    for (auto& [key, value] : user.items()) {
      if (value.is_string()) value = "";
      else if (value.is_boolean()) value = false;
      else if (value.is_number()) value = 0;
    }
    user["id"] = a.NextId();
    user["name"] = name;
    user["email"] = email;
    user["password"] = HashPassword(password);
    user["phone"] = FieldText(call.request, "phone");
    user["is_authenticated"] = false;
    user["current_mode"] = 1;
    user["type"] = 1;
    a.Users().push_back(user);
    return SimReply::Json(Public(user).dump());
  });
}

SimReply EditNewUserInfo(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    const auto id = IntField(call.request, "user_id");
    Json* user = id ? a.ById(*id) : nullptr;
    if (!user) return SimReply::Json(Feedback(false, "user_dont_exist"));
    const std::string email = FieldText(call.request, "email");
    Json* other = a.ByEmail(email);
    if (other && other != user) return SimReply::Json(Feedback(false, "email_already_exist"));
    const std::string oldEmail = (*user)["email"].get<std::string>();
    const std::string phone = FieldText(call.request, "phone");
    if (phone != user->value("phone", "")) {
      (*user)["is_authenticated"] = false;
      a.state["codes"].erase(Lower(oldEmail));
    }
    (*user)["name"] = FieldText(call.request, "name");
    (*user)["email"] = email;
    (*user)["password"] = HashPassword(FieldText(call.request, "password"));
    (*user)["phone"] = phone;
    return SimReply::Json(Feedback(true, ""));
  });
}

SimReply GetUserId(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    Json* user = a.ByEmail(FieldText(call.request, "email"));
    if (!user) return SimReply::Json(Feedback(false, "user_dont_exist"));
    return SimReply::Json(Public(*user).dump());
  });
}

SimReply GetLoggedUser(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    const auto id = IntField(call.request, "id");
    Json* user = id ? a.ById(*id) : nullptr;
    if (!user || Lower(user->value("email", "")) != Lower(FieldText(call.request, "email"))) {
      return SimReply::Json(Feedback(false, "user_dont_exist"));
    }
    return SimReply::Json(Public(*user).dump());
  });
}

// The device's country: that of its user's phone (+51 is Peru), Brazil otherwise.
SimReply GetDevice(const ApiCall& call) {
  // The simulator's own country (read before the accounts' lock, which guards it too), unless the
  // user's phone names another.
  const std::string country = call.state.CurrentAppVersion().country;
  return WithAccounts(call, [&](Accounts& a) {
    const std::string uuid = FieldText(call.request, "uuid");
    const auto userId = IntField(call.request, "user_id");
    Json reply = SuccessFeedback(true, "");
    reply["ip"] = "127.0.0.1";
    reply["country_code"] = country;
    if (uuid.empty() || !userId) {
      reply["success"] = false;
      reply["message"] = "invalid_data";
      return SimReply::Json(reply.dump());
    }
    if (*userId != -1) {
      Json* user = a.ById(*userId);
      if (!user) {
        reply["success"] = false;
        reply["message"] = "user_dont_exist";
        return SimReply::Json(reply.dump());
      }
      const std::string phone = user->value("phone", "");
      if (phone.starts_with("+51")) reply["country_code"] = "PE";
      if (phone.starts_with("+55")) reply["country_code"] = "BR";
    }
    Json device = Json::object();
    for (const auto& [key, value] : call.request.form) device[key] = value;
    a.state["devices"][uuid] = device;
    return SimReply::Json(reply.dump());
  });
}

SimReply LogoutFromDevice(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    const std::string uuid = FieldText(call.request, "uuid");
    if (!a.state["devices"].contains(uuid)) return SimReply::Json(Feedback(false, "device-not-found"));
    a.state["devices"][uuid]["user_id"] = "-1";
    return SimReply::Json(Feedback(true, ""));
  });
}

// Makes the reset token the e-mail would carry; a new request replaces the previous token.
SimReply ForgetPassword(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    const std::string email = FieldText(call.request, "email");
    if (!a.ByEmail(email)) return SimReply::Json(Feedback(false, "user_dont_exist"));
    Json reset;
    reset["token"] = RandomHex(16);
    reset["expires"] = NowSeconds() + RESET_TOKEN_LIFETIME.count();
    a.state["resets"][Lower(email)] = reset;
    return SimReply::Json(Feedback(true, ""));
  });
}

// A token is accepted once, before it expires, for the address it was made for.
SimReply ResetPassword(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    const std::string email = FieldText(call.request, "email");
    const std::string password = FieldText(call.request, "password");
    Json* user = a.ByEmail(email);
    auto& resets = a.state["resets"];
    const auto it = resets.find(Lower(email));
    const std::string given = FieldText(call.request, "pass_token");
    if (!user || it == resets.end() || given.empty() || (*it)["token"].get<std::string>() != given ||
        (*it)["expires"].get<std::int64_t>() <= NowSeconds()) {
      return SimReply::Json(Feedback(false, "pass_token_invalid"));
    }
    if (password.size() < 4) return SimReply::Json(Feedback(false, "invalid_data"));
    (*user)["password"] = HashPassword(password);
    resets.erase(it);
    return SimReply::Json(Feedback(true, ""));
  });
}

SimReply ChangeField(const ApiCall& call, const char* field) {
  return WithAccounts(call, [&](Accounts& a) {
    const auto id = IntField(call.request, "user_id");
    const auto value = IntField(call.request, field);
    Json* user = id ? a.ById(*id) : nullptr;
    if (!user) return SimReply::Json(Feedback(false, "user_dont_exist"));
    if (!value || (*value != 1 && *value != 2)) return SimReply::Json(Feedback(false, "invalid_data"));
    (*user)[field] = *value;
    return SimReply::Json(Feedback(true, ""));
  });
}

SimReply GetARSettings(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    const auto id = IntField(call.request, "user_id");
    if (!id || !a.ById(*id)) return SimReply::Text("false");
    Json settings;
    settings["time_to_take_a_photo"] = 1500;
    settings["camera_photo_height"] = 1200;
    settings["margin_camera_distance"] = 300;
    settings["margin_camera_height"] = 200;
    settings["margin_camera_vertical_angle"] = 10.5;
    settings["margin_camera_horizontal_angle"] = 12.5;
    return SimReply::Json(settings.dump());
  });
}

// Sends a new code to the phone given (none: "data_not_save"); the code is printed on the
// simulator's output (what the SMS would carry) and readable through the control API.
SimReply SendValidateSMS(const ApiCall& call) {
  const std::string fixed = call.state.FixedSmsCode();
  return WithAccounts(call, [&](Accounts& a) {
    const std::string email = FieldText(call.request, "email");
    Json* user = a.ByEmail(email);
    if (!user) return SimReply::Json(Feedback(false, "user_dont_exist"));
    const std::string phone = FieldText(call.request, "phone");
    const std::string made = fixed.empty() ? RandomCode() : fixed;
    if (phone.empty() || made.empty()) return SimReply::Json(Feedback(false, "data_not_save"));
    Json code;
    code["phone"] = phone;
    code["code"] = made;
    a.state["codes"][Lower(email)] = code;
    std::cout << "sms: code " << made << " sent to the phone of account " << user->value("id", 0) << std::endl;
    return SimReply::Json(Feedback(true, ""));
  });
}

// A code confirms the account only while its phone is the one the code was sent to.
SimReply ValidateCode(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    const std::string email = FieldText(call.request, "email");
    Json* user = a.ByEmail(email);
    if (!user) return SimReply::Json(Feedback(false, "user_dont_exist"));
    auto& codes = a.state["codes"];
    const auto it = codes.find(Lower(email));
    if (it == codes.end() || (*it)["code"] != FieldText(call.request, "code")) {
      return SimReply::Json(Feedback(false, "code_not_is_same"));
    }
    const std::string sentTo = (*it)["phone"].get<std::string>();
    if (!user->value("phone", "").ends_with(sentTo)) return SimReply::Json(Feedback(false, "code_not_is_same"));
    (*user)["is_authenticated"] = true;
    codes.erase(it);
    return SimReply::Json(Feedback(true, ""));
  });
}

// The device's push token, kept with the device's record.
SimReply UpdateDeviceNotificationToken(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    const std::string uuid = FieldText(call.request, "uuid");
    const std::string token = FieldText(call.request, "notification_token");
    if (uuid.empty() || token.empty()) return SimReply::Json(Feedback(false, "invalid_data"));
    a.state["devices"][uuid]["notification_token"] = token;
    if (!a.state["devices"][uuid].contains("user_id")) a.state["devices"][uuid]["user_id"] = "-1";
    return SimReply::Json(Feedback(true, ""));
  });
}

// The user's own driving-licence picture, by its name in the licence bucket.
SimReply SetCnh(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    const auto id = IntField(call.request, "user_id");
    Json* user = id ? a.ById(*id) : nullptr;
    const std::string cnh = FieldText(call.request, "cnh");
    if (!user || cnh.empty()) return SimReply::Json(Feedback(false, "null-object"));
    (*user)["cnh"] = cnh;
    return SimReply::Json(Feedback(true, "success"));
  });
}

// The user's and e-mail's present password opens the change.
Json* Authorised(Accounts& a, const ApiCall& call, std::string& failure) {
  const auto id = IntField(call.request, "user_id");
  Json* user = id ? a.ById(*id) : nullptr;
  if (!user || Lower(user->value("email", "")) != Lower(FieldText(call.request, "email"))) {
    failure = "user_dont_exist";
    return nullptr;
  }
  if (!PasswordMatches(user->value("password", ""), FieldText(call.request, "password"))) {
    failure = "password_invalid";
    return nullptr;
  }
  return user;
}

SimReply ChangePassword(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    std::string failure;
    Json* user = Authorised(a, call, failure);
    if (!user) return SimReply::Json(Feedback(false, failure));
    const std::string next = FieldText(call.request, "new_password");
    if (next.size() < 4) return SimReply::Json(Feedback(false, "invalid_data"));
    (*user)["password"] = HashPassword(next);
    return SimReply::Json(Feedback(true, "password_changed"));
  });
}

SimReply ChangeProfileInfo(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    std::string failure;
    Json* user = Authorised(a, call, failure);
    if (!user) return SimReply::Json(Feedback(false, failure));
    const std::string newEmail = FieldText(call.request, "new_email");
    const std::string name = FieldText(call.request, "name");
    if (newEmail.empty() || name.empty()) return SimReply::Json(Feedback(false, "invalid_data"));
    Json* other = a.ByEmail(newEmail);
    if (other && other != user) return SimReply::Json(Feedback(false, "email_already_exist"));
    (*user)["name"] = name;
    (*user)["email"] = newEmail;
    (*user)["phone"] = FieldText(call.request, "phone");
    return SimReply::Json(Feedback(true, "profile_changed"));
  });
}

std::optional<std::string> Query(const SimRequest& request, const char* name) {
  for (const auto& [key, value] : request.query)
    if (key == name) return value;
  return std::nullopt;
}

}  // namespace

std::vector<std::string> DeviceTokens(SimState& state, const SampleData& data, int userId) {
  std::vector<std::string> tokens;
  WithAccounts(state, data, [&](Accounts& a) {
    for (const auto& [uuid, device] : a.state["devices"].items()) {
      const std::string token = device.value("notification_token", "");
      if (!token.empty() && device.value("user_id", "") == std::to_string(userId)) tokens.push_back(token);
    }
    return 0;
  });
  return tokens;
}

std::optional<nlohmann::ordered_json> PublicUser(SimState& state, const SampleData& data, int userId) {
  return WithAccounts(state, data, [&](Accounts& a) -> std::optional<nlohmann::ordered_json> {
    Json* user = a.ById(userId);
    if (!user) return std::nullopt;
    return Public(*user);
  });
}

std::optional<std::string> ResetToken(SimState& state, const SampleData& data, const std::string& email) {
  return WithAccounts(state, data, [&](Accounts& a) -> std::optional<std::string> {
    const auto& resets = a.state["resets"];
    if (!resets.contains(Lower(email))) return std::nullopt;
    return resets[Lower(email)]["token"].get<std::string>();
  });
}

void AddAccountControls(ControlApi& control, const SampleData& data, SimState& state) {
  // GET user?id=N: the account as the server keeps it (without its password).
  control.AddAction("GET", "user", [&data, &state](const SimRequest& r) {
    const std::string id = Query(r, "id").value_or("");
    if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos)
      return SimReply::Status(400, "id missing");
    auto user = PublicUser(state, data, std::stoi(id));
    return user ? SimReply::Json(user->dump()) : SimReply::Status(404, "no such user");
  });
  // GET sms-code?email=...: the last code sent for the account and the phone it went to.
  control.AddAction("GET", "sms-code", [&data, &state](const SimRequest& r) {
    const std::string email = Lower(Query(r, "email").value_or(""));
    return WithAccounts(state, data, [&](Accounts& a) {
      const auto& codes = a.state["codes"];
      if (!codes.contains(email)) return SimReply::Status(404, "no code for that address");
      return SimReply::Json(codes[email].dump());
    });
  });
  // GET reset-token?email=...: the token the password e-mail would carry.
  control.AddAction("GET", "reset-token", [&data, &state](const SimRequest& r) {
    const std::string email = Lower(Query(r, "email").value_or(""));
    return WithAccounts(state, data, [&](Accounts& a) {
      const auto& resets = a.state["resets"];
      if (!resets.contains(email)) return SimReply::Status(404, "no reset token for that address");
      Json reply;
      reply["token"] = resets[email]["token"];
      return SimReply::Json(reply.dump());
    });
  });
  // POST reset-token/expire?email=...: the address's token is past its lifetime.
  control.AddAction("POST", "reset-token/expire", [&data, &state](const SimRequest& r) {
    const std::string email = Lower(Query(r, "email").value_or(""));
    return WithAccounts(state, data, [&](Accounts& a) {
      auto& resets = a.state["resets"];
      if (!resets.contains(email)) return SimReply::Status(404, "no reset token for that address");
      resets[email]["expires"] = 0;
      return SimReply::Json(R"({"success":true})");
    });
  });
}

void RegisterAccountEndpoints(EndpointRegistry& registry) {
  registry.Add("User/get", Get);
  registry.Add("User/check", Check);
  registry.Add("User/save", Save);
  registry.Add("User/editNewUserInfo", EditNewUserInfo);
  registry.Add("User/getUserId", GetUserId);
  registry.Add("User/getLoggedUser", GetLoggedUser);
  registry.Add("User/getDevice", GetDevice);
  registry.Add("User/logoutFromDevice", LogoutFromDevice);
  registry.Add("User/forgetPassword", ForgetPassword);
  registry.Add("User/resetPassword", ResetPassword);
  registry.Add("User/changeType", [](const ApiCall& call) { return ChangeField(call, "type"); });
  registry.Add("User/changeMode", [](const ApiCall& call) { return ChangeField(call, "current_mode"); });
  registry.Add("User/getARSettings", GetARSettings);
  registry.Add("User/sendValidateSMS", SendValidateSMS);
  registry.Add("User/validateCode", ValidateCode);
  registry.Add("User/updateDeviceNotificationToken", UpdateDeviceNotificationToken);
  registry.Add("User/setCnh", SetCnh);
  registry.Add("User/changePassword", ChangePassword);
  registry.Add("User/changeProfileInfo", ChangeProfileInfo);
}

}  // namespace operator_sim
