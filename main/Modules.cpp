#include "main/Modules.h"

#include "accounts/AccountsModule.h"
#include "capture/CaptureModule.h"
#include "core/app/CoreModule.h"
#include "home/HomeModule.h"
#include "iconfont/IconFontModule.h"
#include "registration/RegistrationModule.h"

namespace varko {

void RegisterAllModules(ComponentRegistry& registry) {
  RegisterCoreModule(registry);
  RegisterAccountsModule(registry);
  RegisterRegistrationModule(registry);
  RegisterCaptureModule(registry);
  RegisterHomeModule(registry);
  RegisterIconFontModule(registry);
}

}  // namespace varko
