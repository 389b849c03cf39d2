#include "platform/device/LinuxDeviceInfo.h"

#include <sys/utsname.h>

#include <charconv>
#include <fstream>
#include <system_error>
#include <thread>

#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"

namespace varko {

namespace {

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

template <class N>
N LeadingNumber(std::string_view text) {
  const std::string trimmed = Trim(text);
  N value{};
  const auto [ptr, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (ec != std::errc{}) return N{};
  return value;
}

int ClampToInt(double value) {
  if (!(value > 0)) return 0;
  if (value > 2147483647.0) return 0;
  return static_cast<int>(value);
}

}  // namespace

DeviceInfo LinuxDeviceInfo::Read() const {
  DeviceInfo info;
  info.uniqueId = UniqueId();
  info.name = Name();
  info.model = Model();
  info.osVersion = OsVersion();
  info.processorType = ProcessorType();
  info.processorFrequencyMHz = ProcessorFrequencyMHz();
  info.processorCount = ProcessorCount();
  info.memorySizeMB = MemorySizeMB();
  return info;
}

bool LinuxDeviceInfo::IsHostRoot() const {
  std::error_code ec;
  return std::filesystem::equivalent(_root, "/", ec);
}

std::string LinuxDeviceInfo::FirstLine(const std::string& relative) const {
  std::ifstream in(_root / relative);
  if (!in) return {};
  std::string line;
  if (!std::getline(in, line)) return {};
  return Trim(line);
}

std::string LinuxDeviceInfo::CpuInfoValue(const std::string& key) const {
  std::ifstream in(_root / "proc/cpuinfo");
  std::string line;
  while (in && std::getline(in, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (Trim(std::string_view(line).substr(0, colon)) == key) return Trim(std::string_view(line).substr(colon + 1));
  }
  return {};
}

std::string LinuxDeviceInfo::UniqueId() const {
  std::string id = FirstLine("etc/machine-id");
  if (id.empty()) id = FirstLine("var/lib/dbus/machine-id");
  if (id.empty()) return {};
  // The machine id is 32 hex digits; its 16 bytes are the key (an odd one is taken as text).
  std::optional<platform::crypto::Bytes> key = platform::crypto::Hex::Decode(id);
  if (!key || key->size() != 16) key = platform::crypto::Bytes(id.begin(), id.end());
  return platform::crypto::Hex::Encode(platform::crypto::Digest::HmacSha256(*key, _applicationId));
}

std::string LinuxDeviceInfo::Name() const {
  std::string name = FirstLine("etc/hostname");
  if (name.empty()) name = FirstLine("proc/sys/kernel/hostname");
  return name;
}

std::string LinuxDeviceInfo::Model() const { return FirstLine("sys/devices/virtual/dmi/id/product_name"); }

std::string LinuxDeviceInfo::OsVersion() const {
  if (IsHostRoot()) {
    utsname names{};
    if (uname(&names) == 0) return std::string(names.sysname) + " " + names.release;
  }
  const std::string type = FirstLine("proc/sys/kernel/ostype");
  const std::string release = FirstLine("proc/sys/kernel/osrelease");
  if (type.empty()) return release;
  if (release.empty()) return type;
  return type + " " + release;
}

std::string LinuxDeviceInfo::ProcessorType() const {
  for (const char* key : {"model name", "Hardware", "Processor", "cpu model"}) {
    std::string value = CpuInfoValue(key);
    if (!value.empty()) return value;
  }
  return {};
}

int LinuxDeviceInfo::ProcessorFrequencyMHz() const {
  const std::string mhz = CpuInfoValue("cpu MHz");
  if (!mhz.empty()) return ClampToInt(LeadingNumber<double>(mhz));
  const auto khz = LeadingNumber<long long>(FirstLine("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
  return ClampToInt(static_cast<double>(khz) / 1000.0);
}

int LinuxDeviceInfo::ProcessorCount() const {
  if (IsHostRoot()) {
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores > 0) return static_cast<int>(cores);
  }
  std::ifstream in(_root / "proc/cpuinfo");
  std::string line;
  int count = 0;
  while (in && std::getline(in, line)) {
    const auto colon = line.find(':');
    if (colon != std::string::npos && Trim(std::string_view(line).substr(0, colon)) == "processor") ++count;
  }
  return count;
}

int LinuxDeviceInfo::MemorySizeMB() const {
  std::ifstream in(_root / "proc/meminfo");
  std::string line;
  while (in && std::getline(in, line)) {
    if (line.rfind("MemTotal:", 0) != 0) continue;
    const auto kb = LeadingNumber<long long>(std::string_view(line).substr(9));
    return ClampToInt(static_cast<double>(kb) / 1024.0);
  }
  return 0;
}

}  // namespace varko
