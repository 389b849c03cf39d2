#pragma once

#include <string>

#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"

namespace varko {

class ContactView;

// Opens the contact links of the user's country through the outward-link gate.
class ContactController : public Controller<ContactView> {
 public:
  enum class Link { Chat, Phone, Mail, Maps };
  // The address a link opens.
  std::string Address(Link link);
  // Hands the address to the system; false when the gate refused it.
  bool Open(Link link);
  // The sprite of the office's map: "Images/maps-view-" + the country code in lower case.
  std::string MapPicture();
};

}  // namespace varko
