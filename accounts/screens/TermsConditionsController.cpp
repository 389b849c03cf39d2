/*
 * Turns the country in use into a language name, posts it, and reduces the server's answer to a
 * bare address. Asking and reading are separate steps: the caller receives the raw reply through
 * its callback and passes it to TermsAddress itself.
 */
#include "accounts/screens/TermsConditionsController.h"

#include "accounts/screens/TermsConditionsView.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "accounts/AccountManager.h"
#include "core/app/Country.h"
#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/net/Database.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/pdf/PdfViewer.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/runtime/BoundedJson.h"

namespace varko {

std::string_view TermsConditionsController::TermsLanguage(DatabaseModel::CountryCode country) {
  return LocalizationManager::LanguageName(LocalizationManager::GetCountryLanguage(country));
}

std::optional<std::string> TermsConditionsController::TermsAddress(const Reply& answer) {
  if (answer.IsFailure() || answer.IsNothingFound()) return std::nullopt;
  const std::string& reply = answer.text;
  std::string address;
  const auto json = ParseBoundedJson(reply);
  if (json.is_string()) {
    address = json.get<std::string>();
  } else {
    // An unquoted reply such as a\/b is not a JSON string and becomes a/b here.
    for (char c : reply)
      if (c != '"' && c != '\\') address += c;
  }
  const auto first = address.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  // A non-blank character exists by now, so the length is at least 1: for " ab\n" first is 1, the
  // last is 2 and the length 2.
  address = address.substr(first, address.find_last_not_of(" \t\r\n") - first + 1);
  return address;
}

void TermsConditionsController::GetCurrentTerms(OnReply done) {
  Database::Post(*this, ENDPOINT, {{"language", std::string(TermsLanguage(CurrentCountry(runtime())))}}, std::move(done));
}

}  // namespace varko
