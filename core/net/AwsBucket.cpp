#include "core/net/AwsBucket.h"

namespace varko {

namespace {

// "https://images.example:8443/" -> "images.example:8443".
std::string HostOf(std::string address) {
  if (auto scheme = address.find("://"); scheme != std::string::npos) address.erase(0, scheme + 3);
  if (auto slash = address.find('/'); slash != std::string::npos) address.resize(slash);
  return address;
}

}  // namespace

AwsBucket AwsBucket::FromConfig(const Config& config) {
  AwsBucket b;
  b.ACCELERATE = config.GetString("aws.accelerateSuffix");
  auto host = [&](const char* role) { return config.GetString(std::string("aws.buckets.") + role) + b.ACCELERATE; };
  b.IMAGES = HostOf(config.GetString("imageHost"));
  b.UPLOADS = host("uploads");
  b.CRLV = host("vehicleDocument");
  b.CNH = host("drivingLicence");
  b.EXTERNAS = host("exterior");
  b.INTERNAS = b.UPLOADS;
  b.EXTRAS = b.UPLOADS;
  b.AVARIAS = b.UPLOADS;
  b.EXTERNAS_360 = host("exterior360");
  b.INTERNAS_360 = host("interior360");
  b.FROM_GALLERY = b.EXTERNAS;
  return b;
}

}  // namespace varko
