/*
 * Holds the configuration as one JSON tree and reads or writes it through dotted paths. The typed
 * getters share Find and return their fallback for a missing key or a value of another type. The
 * simulator's port is filled in when a string is read, so the tree keeps "{simPort}" as written. A
 * separate walk over the raw tree looks for string values that name an address other than https,
 * with one exception for the camera's key.
 */
#include "platform/config/Config.h"

#include <strings.h>

#include <cctype>
#include <fstream>

#include "platform/runtime/BoundedJson.h"

namespace varko {

// Valid JSON whose root is an array or a plain value is refused too, because dotted lookups start
// from an object.
std::optional<Config> Config::LoadFile(const std::filesystem::path& file) {
  auto j = ReadBoundedJsonFile(file.string(), /*comments=*/true);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return Config(std::move(j));
}

namespace {
void Substitute(nlohmann::json& j, const std::string& from, const std::string& to) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The search resumes after the inserted text, so a replacement holding the token itself would
    // not be replaced again without end.
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
      s.replace(p, from.size(), to);
    j = s;
  } else if (j.is_structured()) {
    for (auto& v : j) Substitute(v, from, to);
  }
}
}  // namespace

void Config::SetSimPort(int port) { _simPort = port; }

// Returns a pointer into the stored tree, so a later Set can leave it stale. An empty path gives
// the whole tree; "a.b" takes member "a", then "b" inside it.
const nlohmann::json* Config::Find(std::string_view path) const {
  const nlohmann::json* node = &_values;
  while (!path.empty()) {
    size_t dot = path.find('.');
    std::string key(path.substr(0, dot));
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    if (!node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return node;
}

std::string Config::GetString(std::string_view path, std::string fallback) const {
  const nlohmann::json* j = Find(path);
  if (!j || !j->is_string()) return fallback;
  // Substitution works on a copy, so a port set later still takes effect on the next read.
  nlohmann::json copy = *j;
  Substitute(copy, "{simPort}", std::to_string(_simPort));
  return copy.get<std::string>();
}

double Config::GetNumber(std::string_view path, double fallback) const {
  const nlohmann::json* j = Find(path);
  return j && j->is_number() ? j->get<double>() : fallback;
}

bool Config::GetBool(std::string_view path, bool fallback) const {
  const nlohmann::json* j = Find(path);
  return j && j->is_boolean() ? j->get<bool>() : fallback;
}

void Config::Set(std::string_view path, nlohmann::json value) {
  nlohmann::json* node = &_values;
  while (true) {
    size_t dot = path.find('.');
    std::string key(path.substr(0, dot));
    if (dot == std::string_view::npos) {
      (*node)[key] = std::move(value);
      return;
    }
    path = path.substr(dot + 1);
    // A value in the way that is not an object is replaced: setting "a.b" to 1 over {"a": "x"}
    // leaves {"a": {"b": 1}}.
    if (!(*node)[key].is_object()) (*node)[key] = nlohmann::json::object();
    node = &(*node)[key];
  }
}

namespace {
// A text that names a scheme ("x://") is accepted only as an https address written from its first
// character: blanks before the scheme would pass a prefix check and still reach the network.
bool IsAcceptedAddress(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size() && static_cast<unsigned char>(text[start]) <= ' ') ++start;
  std::size_t end = start;
  if (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) {
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '+' ||
                                 text[end] == '-' || text[end] == '.')) {
      ++end;
    }
  }
  if (end == start || text.compare(end, 3, "://") != 0) return true;  // not an address
  return start == 0 && end - start == 5 && strncasecmp(text.c_str(), "https", 5) == 0;
}

// "http://HOST[:PORT]" with an optional trailing "/": host letters, digits, "-" and "." only, a
// port of digits; no user, path, query or blank.
std::optional<std::string> PlainCameraOrigin(const std::string& text) {
  if (text.compare(0, 7, "http://") != 0) return std::nullopt;
  std::string rest = text.substr(7);
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  const size_t colon = rest.find(':');
  const std::string host = rest.substr(0, colon);
  if (host.empty()) return std::nullopt;
  for (char c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return std::nullopt;
  if (colon != std::string::npos) {
    const std::string port = rest.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  }
  return "http://" + rest;
}

std::optional<std::string> FindPlain(const nlohmann::json& value, const std::string& path) {
  if (value.is_string() && path == Config::SPHERICAL_CAMERA_KEY) {
    // The simulator's port stands in the development file as "{simPort}".
    std::string text = value.get<std::string>();
    // The placeholder would fail the digits-only port check, so a one-digit port takes its place
    // in this local copy.
    if (size_t at = text.find("{simPort}"); at != std::string::npos) text.replace(at, 9, "1");
    if (!PlainCameraOrigin(text) && !IsAcceptedAddress(text)) return path;
  } else if (value.is_string()) {
    if (!IsAcceptedAddress(value.get_ref<const std::string&>())) return path;
  } else if (value.is_object()) {
    for (const auto& [key, child] : value.items()) {
      if (auto found = FindPlain(child, path.empty() ? key : path + "." + key)) return found;
    }
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) {
      if (auto found = FindPlain(value[i], path + "[" + std::to_string(i) + "]")) return found;
    }
  }
  return std::nullopt;
}
}  // namespace

std::optional<std::string> Config::FirstPlainAddress() const { return FindPlain(_values, ""); }

std::optional<std::string> Config::SphericalCameraOrigin() const {
  // GetString has already filled in the port here. An https value passes FirstPlainAddress but
  // gives nothing from this method.
  return PlainCameraOrigin(GetString(SPHERICAL_CAMERA_KEY));
}

}  // namespace varko
