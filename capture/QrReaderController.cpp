/*
 * Picks the pairing code out of decoded QR text and passes it to the application's registration
 * contract, answering NotAvailable when there is no such contract.
 */
#include "capture/QrReaderController.h"

#include <cctype>

#include "core/app/AppManager.h"
#include "platform/runtime/Log.h"

namespace varko {

std::optional<std::string> QrReaderController::PairingCode(const std::string& text) {
  const std::string prefix = PREFIX;
  // The prefix has 15 characters, so a text must be exactly 35 long to pass, which also leaves the
  // loop below exactly 20 characters to check.
  if (text.size() != prefix.size() + CODE_LENGTH || text.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  std::string code = text.substr(prefix.size());
  for (char c : code) {
    const auto u = static_cast<unsigned char>(c);
    // The cast avoids undefined behaviour for negative chars, and the 0x80 test refuses accented
    // letters whatever the locale.
    if (u >= 0x80 || !std::isalnum(u)) return std::nullopt;
  }
  return code;
}

ContractAnswer QrReaderController::Validate(const std::string& code,
                                            std::function<void(bool, const std::string&)> onResponse,
                                            std::function<void(const std::string&)> onError) {
  AppManager* application = AppManager::GetInstance(runtime());
  auto* registration = application ? application->Get<CaptureRegistrationContract>() : nullptr;
  if (!registration) return NotAvailable("CaptureRegistrationContract::ValidateRegisterCode");
  return registration->ValidateRegisterCode(code, std::move(onResponse), std::move(onError));
}

}  // namespace varko
