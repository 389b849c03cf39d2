#include "tools/operator-sim/FaultPlan.h"

namespace operator_sim {

namespace {

const char* KindName(FaultPlan::Kind kind) {
  switch (kind) {
    case FaultPlan::Kind::Drop: return "drop";
    case FaultPlan::Kind::Reset: return "reset";
    case FaultPlan::Kind::Stall: return "stall";
    case FaultPlan::Kind::Delay: return "delay";
  }
  return "drop";
}

}  // namespace

void FaultPlan::Add(Fault fault) {
  std::lock_guard lock(_mutex);
  _faults.push_back(std::move(fault));
}

std::optional<FaultPlan::Fault> FaultPlan::FromJson(const nlohmann::json& json, std::string* error) {
  auto fail = [error](const char* why) -> std::optional<Fault> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!json.is_object() || !json.contains("key") || !json["key"].is_string() || json["key"].get<std::string>().empty())
    return fail("a fault needs a \"key\"");
  Fault fault;
  fault.key = json["key"].get<std::string>();
  if (json.contains("nth")) {
    if (!json["nth"].is_number_integer() || json["nth"].get<int>() < 1) return fail("\"nth\" counts from 1");
    fault.nth = json["nth"].get<int>();
  }
  const std::string kind = json.value("kind", "drop");
  if (kind == "drop") fault.kind = Kind::Drop;
  else if (kind == "reset") fault.kind = Kind::Reset;
  else if (kind == "stall") fault.kind = Kind::Stall;
  else if (kind == "delay") fault.kind = Kind::Delay;
  else return fail("the kind is drop, reset, stall or delay");
  if (json.contains("ms")) {
    if (!json["ms"].is_number_integer() || json["ms"].get<int>() < 0) return fail("\"ms\" is a number of milliseconds");
    fault.ms = json["ms"].get<int>();
  }
  if ((fault.kind == Kind::Stall || fault.kind == Kind::Delay) && fault.ms == 0) return fail("a stall or delay needs \"ms\"");
  return fault;
}

std::optional<FaultPlan::Fault> FaultPlan::Count(const std::string& key) {
  std::lock_guard lock(_mutex);
  std::optional<Fault> hit;
  for (auto it = _faults.begin(); it != _faults.end();) {
    if (key.starts_with(it->key) && ++it->seen == it->nth) {
      if (!hit) hit = *it;
      it = _faults.erase(it);
    } else {
      ++it;
    }
  }
  return hit;
}

nlohmann::ordered_json FaultPlan::Listing() const {
  std::lock_guard lock(_mutex);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Fault& f : _faults)
    list.push_back({{"key", f.key}, {"nth", f.nth}, {"kind", KindName(f.kind)}, {"ms", f.ms}, {"seen", f.seen}});
  return list;
}

void FaultPlan::Clear() {
  std::lock_guard lock(_mutex);
  _faults.clear();
}

}  // namespace operator_sim
