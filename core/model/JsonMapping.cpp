#include "core/model/JsonMapping.h"

#include <charconv>

namespace DatabaseModel::JsonDetail {

double FloatForJson(float value) {
  if (!std::isfinite(value)) return 0.0;
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double result = 0.0;
  std::from_chars(buffer, written.ptr, result);
  return result;
}

nlohmann::json ParseForRecord(std::string_view text) {
  return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

std::string Dump(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace DatabaseModel::JsonDetail
