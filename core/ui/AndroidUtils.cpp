#include "core/ui/AndroidUtils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Toast.h"

namespace varko {

void AndroidUtils::MoveTaskBack(Runtime& runtime) { runtime.device().MoveTaskToBack(); }

void AndroidUtils::ShowToastMessage(Runtime& runtime, const std::string& message) {
  Toast::Show(runtime, message, false);
}

void AndroidUtils::OpenApp(Runtime& runtime, const std::string& bundleId) {
  // The host has no launcher to ask, so the application's store page opens.
  OpenURL(runtime, "market://details?id=" + bundleId);
}

bool AndroidUtils::IsOutwardAddress(const std::string& address) {
  static constexpr std::array<std::string_view, 4> SCHEMES = {"https:", "tel:", "mailto:", "market:"};
  std::string lower = address.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::any_of(SCHEMES.begin(), SCHEMES.end(),
                     [&](std::string_view scheme) { return std::string_view(lower).starts_with(scheme); });
}

bool AndroidUtils::OpenURL(Runtime& runtime, const std::string& address) {
  if (!IsOutwardAddress(address)) {
    Log::Warning("an address that is not https, tel, mailto or market was not opened");
    return false;
  }
  runtime.device().OpenUrl(address);
  return true;
}

}  // namespace varko
