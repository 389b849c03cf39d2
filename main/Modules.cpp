/*
 * Hands one ModuleRegistration by reference to each area's Register function in a fixed order,
 * core first, so the caller ends up with a single object that all of them were given.
 */
#include "main/Modules.h"

#include "accounts/AccountsModule.h"
#include "capture/CaptureModule.h"
#include "core/app/AppContext.h"
#include "core/app/CoreModule.h"
#include "home/HomeModule.h"
#include "iconfont/IconFontModule.h"
#include "registration/RegistrationModule.h"
#include "vehicle/VehicleModule.h"

namespace varko {

void RegisterAllModules(ModuleRegistration& module) {
  RegisterCoreModule(module);
  RegisterAccountsModule(module);
  RegisterRegistrationModule(module);
  RegisterCaptureModule(module);
  RegisterHomeModule(module);
  RegisterVehicleModule(module);
  RegisterIconFontModule(module);
}

}  // namespace varko
