#pragma once

#include <filesystem>
#include <string>

#include "platform/device/DeviceInfo.h"

namespace varko {

// Reads the device facts of a Linux host from its system files, under a root folder ("/" for
// the host itself; tests point it at a folder of their own). A missing or unreadable file
// leaves its fact empty or 0. The unique id is derived per application from the machine id (an
// HMAC-SHA256 keyed with the machine id over the application identifier, as app-specific machine
// ids are), so two applications on one machine get unrelated ids and the raw id never leaves.
class LinuxDeviceInfo {
 public:
  explicit LinuxDeviceInfo(std::filesystem::path root = "/", std::string applicationId = {})
      : _root(std::move(root)), _applicationId(std::move(applicationId)) {}

  DeviceInfo Read() const;

  std::string UniqueId() const;
  std::string Name() const;
  std::string Model() const;
  std::string OsVersion() const;
  std::string ProcessorType() const;
  int ProcessorFrequencyMHz() const;
  int ProcessorCount() const;
  int MemorySizeMB() const;

 private:
  // The first line of a file under the root, trimmed; "" when it cannot be read.
  std::string FirstLine(const std::string& relative) const;
  // The value of the first "key : value" line of /proc/cpuinfo whose key is `key`.
  std::string CpuInfoValue(const std::string& key) const;
  // Whether this reader looks at the running host, whose kernel and cores it may ask directly.
  bool IsHostRoot() const;

  std::filesystem::path _root;
  std::string _applicationId;
};

}  // namespace varko
