/*
 * Builds contact addresses by joining a fixed scheme or the configured base with values looked up
 * by country. The chat address also carries a question, whose wording depends on whether a user is
 * signed in.
 */
#include "core/ui/ContactLinks.h"

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/text/LocalizationManager.h"
#include "platform/net/UrlEscape.h"

namespace varko {

namespace {
// The translations follow the account manager's country.
std::string ByCountry(AppManager& app, const char* key) {
  LocalizationManager* translations = app.GetLocalizationManager();
  return translations ? translations->GetValueByCountry(key) : std::string(key);
}
}  // namespace

std::string ContactLinks::DoubtMessage(AppManager& app) {
  LocalizationManager* translations = app.GetLocalizationManager();
  if (!translations) return "";
  AccountsContract* accounts = app.Get<AccountsContract>();
  // A missing accounts contract counts as a visitor.
  if (!accounts || !accounts->HasUser()) return translations->GetValue("user-doubt-message");
  std::string message = translations->GetValue("logged-user-doubt-message");
  // Only the first "{0}" is replaced, 3 being its length; a translation without it goes out
  // unchanged.
  if (auto at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, accounts->UserName());
  return message;
}

std::string ContactLinks::ChatAddress(AppManager& app) {
  // Only the question is escaped; base and number are joined as they stand.
  return AppContext::Of(app.runtime()).config.GetString("clickToChatBaseUrl") + ByCountry(app, "varko-whatsapp") +
         "?text=" + platform::net::UrlEscape(DoubtMessage(app));
}

std::string ContactLinks::PhoneAddress(AppManager& app) { return "tel://" + ByCountry(app, "varko-phone"); }
std::string ContactLinks::MailAddress(AppManager& app) { return "mailto:" + ByCountry(app, "varko-email"); }
std::string ContactLinks::MapsAddress(AppManager& app) { return ByCountry(app, "varko-address-maps"); }

}  // namespace varko
