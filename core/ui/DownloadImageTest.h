#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

// A diagnostic screen part: when created, it reads two web images (the configuration's
// "diagnostics.image1Url" and "diagnostics.image2Url") and shows them in the image views named
// by its scene fields `image1` and `image2` (object paths under its own object).
class DownloadImageTest : public Component {
 public:
  std::string image1;
  std::string image2;

  void Load(const SceneValues& values) override;

 protected:
  void Start() override;

 private:
  void Show(const std::string& url, const std::string& viewPath);
};

}  // namespace varko
