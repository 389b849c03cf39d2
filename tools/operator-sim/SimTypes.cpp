/*
 * Looks up request fields by a linear scan that returns a copy of the first match; form and query
 * names match exactly, header names in either case.
 */
#include "tools/operator-sim/SimTypes.h"

#include <strings.h>

namespace operator_sim {

namespace {

std::optional<std::string> Find(const SimFields& fields, std::string_view name, bool anyCase) {
  for (const auto& [key, value] : fields) {
    // strncasecmp stops after name.size() characters, so without this check "Host" would match
    // "Hostname".
    if (key.size() != name.size()) continue;
    if (anyCase ? strncasecmp(key.data(), name.data(), name.size()) == 0 : key == name) return value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SimRequest::Field(std::string_view name) const {
  if (auto value = Find(form, name, false)) return value;
  return Find(query, name, false);
}

std::optional<std::string> SimRequest::Header(std::string_view name) const {
  return Find(headers, name, true);
}

}  // namespace operator_sim
