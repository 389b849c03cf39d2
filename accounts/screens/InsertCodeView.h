#pragma once

#include <optional>
#include <string>

#include "accounts/screens/AccountScreenParts.h"
#include "core/net/Reply.h"
#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"
#include "platform/runtime/Task.h"
#include "accounts/screens/InsertCodeController.h"

namespace varko {

class AccountManager;
class Button;
class ConfigStyle;
class InputField;
class Text;

// "InsertCode": the 4-character code from the SMS, the phone it went to and the resend button.
class InsertCodeView : public View<InsertCodeController> {
 public:
  static constexpr const char* kTypeName = "InsertCodeView";
  static constexpr const char* PREFIX = "ScrollView/Viewport/Content/Content/";
  static constexpr int CODE_LENGTH = 4;
  // The resend button shows its countdown from this many seconds left.
  static constexpr int SHOW_COUNTDOWN_BELOW = 45;

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  void ChangeResendTime();
  void Resend();
  std::string GetCode() const;
  void ControllerSuccess();
  void ControllerError(const std::string& text);
  bool resendPending() const { return _resendSms; }

 protected:
  void Update() override;

 private:
  void SetResendColor(const std::string& id);
  bool _resendSms = false;
  bool _codeChanged = false;
  InputField* _digitInputField = nullptr;
  Object* _resendButton = nullptr;
  Text* _resendText = nullptr;
  ConfigStyle* _resendStyle = nullptr;
  FormError _errorText;
};

}  // namespace varko
