#include <algorithm>
#include <cctype>

#include "tools/operator-sim/endpoints/Endpoints.h"

namespace operator_sim {

namespace {

using Json = nlohmann::ordered_json;

// The SMS code the simulated server "sends"; a real server sends a random one.
constexpr const char* SMS_CODE = "123456";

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

// A user record as the server returns it: never with its password.
Json Public(Json user) {
  user["password"] = "";
  return user;
}

std::string Feedback(bool success, const std::string& message) { return SuccessFeedback(success, message).dump(); }

template <class F>
SimReply WithAccounts(const ApiCall& call, F&& handle) {
  return call.state.WithSection("accounts", [&](Json& section) {
    if (section.is_null()) {
      section = Json::object();
      section["users"] = Json::array();
      for (const auto& user : call.data.Users()) section["users"].push_back(user);
      section["codes"] = Json::object();
      section["devices"] = Json::object();
    }
    Accounts accounts{section};
    return handle(accounts);
  });
}

SimReply Get(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    Json* user = a.ByEmail(FieldText(call.request, "email"));
    if (!user) return SimReply::Json(Feedback(false, "user_dont_exist"));
    if (user->value("password", "") != FieldText(call.request, "password")) {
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
    user["password"] = password;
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
    (*user)["password"] = FieldText(call.request, "password");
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
  return WithAccounts(call, [&](Accounts& a) {
    const std::string uuid = FieldText(call.request, "uuid");
    const auto userId = IntField(call.request, "user_id");
    Json reply = SuccessFeedback(true, "");
    reply["ip"] = "127.0.0.1";
    reply["country_code"] = "BR";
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
      if (user->value("phone", "").starts_with("+51")) reply["country_code"] = "PE";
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

SimReply ForgetPassword(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    if (!a.ByEmail(FieldText(call.request, "email"))) return SimReply::Json(Feedback(false, "user_dont_exist"));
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

SimReply SendValidateSMS(const ApiCall& call) {
  return WithAccounts(call, [&](Accounts& a) {
    const std::string email = FieldText(call.request, "email");
    const std::string phone = FieldText(call.request, "phone");
    if (!a.ByEmail(email)) return SimReply::Json(Feedback(false, "user_dont_exist"));
    if (phone.empty()) return SimReply::Json(Feedback(false, "data_not_save"));
    Json code;
    code["phone"] = phone;
    code["code"] = SMS_CODE;
    a.state["codes"][Lower(email)] = code;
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

}  // namespace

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
  registry.Add("User/changeType", [](const ApiCall& call) { return ChangeField(call, "type"); });
  registry.Add("User/changeMode", [](const ApiCall& call) { return ChangeField(call, "current_mode"); });
  registry.Add("User/getARSettings", GetARSettings);
  registry.Add("User/sendValidateSMS", SendValidateSMS);
  registry.Add("User/validateCode", ValidateCode);
}

}  // namespace operator_sim
