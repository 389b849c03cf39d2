#pragma once

#include <string>

#include "platform/config/Config.h"

namespace varko {

// The object-store hosts per bucket role: each is the bucket's name followed by ACCELERATE, the
// transfer-acceleration domain with its leading ".". The values come from the configuration
// ("aws.buckets.*", "aws.accelerateSuffix", "imageHost").
struct AwsBucket {
  std::string IMAGES;
  std::string UPLOADS;
  std::string CRLV;
  std::string CNH;
  std::string EXTERNAS;
  std::string INTERNAS;
  std::string EXTRAS;
  std::string AVARIAS;
  std::string EXTERNAS_360;
  std::string INTERNAS_360;
  std::string FROM_GALLERY;
  std::string ACCELERATE;

  static AwsBucket FromConfig(const Config& config);
};

}  // namespace varko
