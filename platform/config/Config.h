#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace varko {

// Configuration values supplied with the build (hosts, credentials, keys). Strings may hold
// "{simPort}", replaced by the port of the local simulator when one is given.
class Config {
 public:
  Config() = default;
  explicit Config(nlohmann::json values) : _values(std::move(values)) {}

  static std::optional<Config> LoadFile(const std::filesystem::path& file);
  // Replaces "{simPort}" in every string value (8443 when never called).
  void SetSimPort(int port);

  // A value by dotted path ("aws.accessKeyId"); empty when absent or not a string.
  std::string GetString(std::string_view path, std::string fallback = {}) const;
  double GetNumber(std::string_view path, double fallback = 0) const;
  bool GetBool(std::string_view path, bool fallback = false) const;
  const nlohmann::json* Find(std::string_view path) const;
  void Set(std::string_view path, nlohmann::json value);
  const nlohmann::json& values() const { return _values; }
  // The dotted path of the first string value that is an address other than "https://" (a plain
  // "http://", another scheme, or blanks before any scheme); nothing when every address is HTTPS.
  // The one exception is SPHERICAL_CAMERA_KEY, the spherical camera's address on its own Wi-Fi
  // network, which speaks plain HTTP only: it may be "http://HOST[:PORT]" (nothing after it but
  // "/"); any other form of it is refused like any other plain address.
  std::optional<std::string> FirstPlainAddress() const;
  static constexpr const char* SPHERICAL_CAMERA_KEY = "sphericalCamera";
  // The camera's origin ("http://HOST:PORT", no trailing "/") when the key holds an accepted
  // plain address; nothing otherwise.
  std::optional<std::string> SphericalCameraOrigin() const;

 private:
  nlohmann::json _values = nlohmann::json::object();
  int _simPort = 8443;
};

}  // namespace varko
