/*
 * Checks required contracts against the provided entries and removes entries by name. An on-demand
 * entry whose maker has not run yet counts as present.
 */
#include "core/app/ContractRegistry.h"

#include <algorithm>

namespace varko {

std::vector<std::string> ContractRegistry::Missing() const {
  std::vector<std::string> missing;
  for (const auto& [type, name] : _required) {
    auto it = _entries.find(type);
    if (it == _entries.end() || !Live(it->second)) missing.push_back(name);
  }
  // The map is ordered by type_index, which is unrelated to the names.
  std::sort(missing.begin(), missing.end());
  return missing;
}

void ContractRegistry::Withdraw(std::string_view name) {
  std::erase_if(_entries, [name](const auto& kv) { return kv.second.name == name; });
}

}  // namespace varko
