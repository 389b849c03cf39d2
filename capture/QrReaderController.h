#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/app/CaptureContracts.h"
#include "core/ui/ControllerBase.h"

namespace varko {

class QrReaderView;

// The QR reader's dealings with the registration: the pairing code read from a client's QR is
// sent for validation.
class QrReaderController : public Controller<QrReaderView> {
 public:
  static constexpr const char* PREFIX = "varko_register-";
  static constexpr size_t CODE_LENGTH = 20;

  // The pairing code of a decoded text: only the prefix at the very start followed by exactly
  // CODE_LENGTH letters or digits, and nothing else.
  static std::optional<std::string> PairingCode(const std::string& text);

  ContractAnswer Validate(const std::string& code, std::function<void(bool, const std::string&)> onResponse,
                          std::function<void(const std::string&)> onError);
};

}  // namespace varko
