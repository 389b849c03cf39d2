#include "iconfont/IconFontModule.h"

#include "iconfont/SetIconFont.h"
#include "platform/runtime/Runtime.h"

namespace varko {

void RegisterIconFontModule(ComponentRegistry& registry) { registry.Register<SetIconFont>("SetIconFont"); }

}  // namespace varko
