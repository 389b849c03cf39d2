#pragma once

#include <string>

namespace varko {

// Facts about the host device that the application reports to the server. A fact the host
// cannot give is empty text or 0.
struct DeviceInfo {
  std::string uniqueId;
  std::string name;
  std::string model;
  std::string osVersion;
  std::string processorType;
  int processorFrequencyMHz = 0;
  int processorCount = 0;
  int memorySizeMB = 0;
};

}  // namespace varko
