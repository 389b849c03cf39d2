#include "iconfont/IconFontModule.h"

#include "iconfont/SetIconFont.h"
#include "core/app/AppContext.h"
#include "platform/runtime/Runtime.h"

namespace varko {

void RegisterIconFontModule(ModuleRegistration& module) { module.components.Register<SetIconFont>("SetIconFont"); }

}  // namespace varko
