#include <regex>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/app/AppManager.h"
#include "core/app/DebugManager.h"
#include "core/app/Contracts.h"
#include "core/net/Database.h"
#include "core/net/ServerReply.h"
#include "core/text/LocalizationManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/BoundedJson.h"

namespace varko {

namespace {

constexpr std::string_view PRODUCTION_ENDPOINT = "prod";

// A server environment name that can stand as a host label; anything else fails the check.
bool IsHostLabel(const std::string& name) {
  static const std::regex label("[a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?");
  return std::regex_match(name, label);
}

std::string EnvironmentBaseUrl(AppManager& app, const std::string& endpoint) {
  std::string address = app.configuration().GetString("api.environmentBaseUrl");
  const std::string placeholder = "{env}";
  if (auto at = address.find(placeholder); at != std::string::npos) address.replace(at, placeholder.size(), endpoint);
  return address;
}

// A JSON text or number as text (a version may arrive as either).
std::string TextOf(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return value.dump();
  return "";
}

// Reads the reply into `info`; false when it is a failure or not a JSON object.
bool ReadAppInfo(AppManager& app, const Reply& reply, DatabaseModel::AppInfo& info) {
  if (reply.IsFailure()) return false;
  nlohmann::json json = ParseBoundedJson(reply.text);
  if (json.is_discarded() || !json.is_object()) {
    Log::Error("App/getLatestVersionAndroid: the reply is not a JSON record");
    return false;
  }
  DatabaseModel::AppInfo read;
  if (json.contains("endpoint")) read.endpoint = TextOf(json["endpoint"]);
  if (json.contains("version")) read.version = TextOf(json["version"]);
  if (json.contains("os_type") && json["os_type"].is_number_integer() && json["os_type"].get<int>() == 2)
    read.os_type = DatabaseModel::DeviceType::iOS;
  DatabaseModel::CountryCode country = DatabaseModel::CountryCode::BR;
  if (json.contains("country_code") && DatabaseModel::JsonDetail::ReadCountryCode(json["country_code"], country)) {
    read.country_code = std::string(country == DatabaseModel::CountryCode::PE ? "PE" : "BR");
    // The account manager holds the app's one country.
    if (auto* accounts = app.Get<AccountsContract>()) accounts->SetCountryCode(country);
    else Log::Warning("App/getLatestVersionAndroid: no account manager holds the country; it stays BR");
  } else {
    read.country_code = json.contains("country_code") ? TextOf(json["country_code"]) : "";
    Log::Error("App/getLatestVersionAndroid: the country is not a known country code; it stays as it was");
  }
  info = std::move(read);
  return true;
}

}  // namespace

Task AppManager::CheckApp(std::function<void(const DatabaseModel::AppInfo&)> callback) {
  DatabaseModel::AppInfo placeholder;
  placeholder.version = configuration().GetString("appVersion");
  placeholder.os_type = DatabaseModel::DeviceType::Android;
  appInfo = placeholder;
  const std::string productionUrl = configuration().GetString("api.productionBaseUrl");
  context().wrapperURL = productionUrl;

  auto done = std::make_shared<bool>(false);
  auto self = handleAs<AppManager>();
  Database::Post(*this, "App/getLatestVersionAndroid", SqlParameters{}, [self, done](const Reply& reply) {
    *done = true;
    AppManager* app = self.Get();
    if (!app) return;
    if (DebugManager* debug = app->GetDebugManager()) debug->LogInterface(reply.text);
    LocalizationManager* translations = app->GetLocalizationManager();
    DatabaseModel::AppInfo info = app->appInfo;
    if (ReadAppInfo(*app, reply, info)) app->appInfo = info;
    const std::string& endpoint = app->appInfo.endpoint;
    if (!endpoint.empty() && endpoint != PRODUCTION_ENDPOINT) {
      if (IsHostLabel(endpoint)) {
        app->context().wrapperURL = EnvironmentBaseUrl(*app, endpoint);
      } else {
        // A name that cannot be a host label never becomes part of an address: the check failed.
        Log::Error("App/getLatestVersionAndroid: the environment name is not a host label");
        app->appInfo.endpoint.clear();
      }
    }
    if (translations && !translations->WasInitialized()) translations->Init();
  });

  // Named, not a temporary inside the co_await: the compiler destroys such temporaries twice.
  std::function<bool()> answered = [done] { return *done; };
  co_await WaitUntil(answered);
  if (callback) callback(appInfo);
}

}  // namespace varko
