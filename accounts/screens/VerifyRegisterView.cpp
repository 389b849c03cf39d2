/*
 * Fills the review labels from _tempUser at each opening, with the password shown as dots, and
 * passes the next button's press to the controller.
 */
#include "accounts/screens/VerifyRegisterView.h"

#include "accounts/AccountManager.h"
#include "core/app/AppContext.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Toggle.h"

namespace varko {

using namespace account_screens;

void VerifyRegisterView::OnOpened() {
  const std::string p = "ScrollView/Viewport/Content/Content/";
  SetLabel(FindChild<Text>(p + "NameLabel/Text"), _tempUser.name);
  SetLabel(FindChild<Text>(p + "EmailLabel/Text"), _tempUser.email);
  SetLabel(FindChild<Text>(p + "PhoneLabel/Text"), _tempUser.phone);
  // One dot per character of the password, accented letters and emoji counting once.
  std::string dots;
  // UTF-8 continuation bytes look like 10xxxxxx, so the mask leaves 0x80 for them and they add no
  // dot. An accented e stored as C3 A9 gives one dot: C3 masks to C0 and counts, A9 masks to 80
  // and does not.
  for (unsigned char c : _tempUser.password)
    if ((c & 0xC0) != 0x80) dots += '.';
  SetLabel(FindChild<Text>(p + "PasswordLabel/Text"), dots);
}

void VerifyRegisterView::OnInit() {
  OnClick(*this, "ScrollView/Viewport/Content/Content/NextButton", &VerifyRegisterView::Next);
}

void VerifyRegisterView::Next() { controller()->Next(); }

}  // namespace varko
