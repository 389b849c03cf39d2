/*
 * Ties the page's buttons to the controller's links once, at initialisation, and puts the
 * country's map picture on the map button. A part that the template lacks is skipped.
 */
#include "home/info/ContactView.h"

#include <algorithm>
#include <cctype>

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/ContactLinks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace varko {

void ContactView::OnInit() {
  using Link = ContactController::Link;
  auto self = handleAs<ContactView>();
  // Maps appears twice: the address button and the map picture open the same place.
  const std::pair<const char*, Link> buttons[] = {
      {"ScrollView/Viewport/Content/Whats/WhatsButton", Link::Chat},
      {"ScrollView/Viewport/Content/Phone/PhoneButton", Link::Phone},
      {"ScrollView/Viewport/Content/Email/EmailButton", Link::Mail},
      {"ScrollView/Viewport/Content/Address/MapsButton", Link::Maps},
      {"ScrollView/Viewport/Content/MapsViewButton", Link::Maps},
  };
  for (const auto& [path, link] : buttons) {
    if (auto* button = FindChild<Button>(path)) {
      // The init capture gives each listener its own copy of the link, and the handle turns a
      // click into nothing once the view is gone.
      button->onClick.AddListener([self, link = link] {
        if (ContactView* view = self.Get()) view->controller()->Open(link);
      });
    }
  }
  if (auto* map = FindChild<Image>("ScrollView/Viewport/Content/MapsViewButton")) map->SetSprite(controller()->MapPicture());
}

}  // namespace varko
