#include "accounts/DeviceRegistration.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/runtime/BoundedJson.h"

namespace varko {

namespace {

std::optional<DatabaseModel::CountryCode> CountryFromText(const std::string& text) {
  if (auto named = DatabaseModel::ParseCountryCode(text)) return named;
  long long number = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
  return DatabaseModel::CountryCodeFromNumber(number);
}

}  // namespace

SqlParameters DeviceRegistration::Fields(const DeviceInfo& device, int userId, const std::string& appVersion,
                                         const std::string& notificationToken) {
  SqlParameters p;
  p.Add("uuid", device.uniqueId);
  p.Add("device_name", device.name);
  p.Add("device_os_type", std::to_string(static_cast<int>(DatabaseModel::DeviceType::Android)));
  p.Add("device_os_version", device.osVersion);
  p.Add("device_model", device.model);
  p.Add("processor_type", device.processorType);
  p.Add("processor_frequency", std::to_string(device.processorFrequencyMHz));
  p.Add("processor_count", std::to_string(device.processorCount));
  p.Add("memory_size", std::to_string(device.memorySizeMB));
  p.Add("user_id", std::to_string(userId));
  p.Add("app_version", appVersion);
  p.Add("notification_token", notificationToken);
  return p;
}

std::optional<DeviceRegistration::Reply> DeviceRegistration::ReadReply(std::string_view reply) {
  auto json = ParseBoundedJson(reply);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  // The country is read by its own rules below: taken out of the tree (nothing copied), the
  // rest is read as the feedback record.
  nlohmann::json country;
  if (const auto found = json.find("country_code"); found != json.end()) {
    country = std::move(*found);
    json.erase(found);
  }
  Reply out;
  auto feedback = DatabaseModel::FromJsonValue<DatabaseModel::LocationFeedback>(json);
  if (!feedback) return std::nullopt;
  out.feedback = std::move(*feedback);
  const auto* it = &country;
  if (it->is_null()) return out;
  if (it->is_string()) {
    out.feedback.country_code = it->get<std::string>();
    out.country = CountryFromText(out.feedback.country_code);
  } else if (it->is_number_integer()) {
    out.feedback.country_code = it->dump();
    out.country = DatabaseModel::CountryCodeFromNumber(it->get<long long>());
  }
  if (!out.country) return std::nullopt;
  return out;
}

}  // namespace varko
