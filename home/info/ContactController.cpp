/*
 * Turns a kind of link into an address for the running application and hands it to the system, and
 * builds the name of the map sprite from the country code. Address does the choosing, and Open
 * passes on its result unchanged, even when it is empty.
 */
#include "home/info/ContactController.h"

#include "home/info/ContactView.h"

#include <algorithm>
#include <cctype>

#include "core/app/Country.h"
#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/ContactLinks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace varko {

std::string ContactController::Address(Link link) {
  AppManager* application = app();
  if (!application) return "";
  switch (link) {
    case Link::Chat: return ContactLinks::ChatAddress(*application);
    case Link::Phone: return ContactLinks::PhoneAddress(*application);
    case Link::Mail: return ContactLinks::MailAddress(*application);
    case Link::Maps: return ContactLinks::MapsAddress(*application);
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "";
}

bool ContactController::Open(Link link) { return AndroidUtils::OpenURL(runtime(), Address(link)); }

std::string ContactController::MapPicture() {
  std::string code(DatabaseModel::CountryCodeName(CurrentCountry(runtime())));
  // The parameter is an unsigned char because tolower is undefined for negative char values. A
  // code "PE" becomes "pe" and gives "Images/maps-view-pe".
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  return "Images/maps-view-" + code;
}

}  // namespace varko
