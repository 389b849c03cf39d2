#include "iconfont/IconFontModule.h"

#include "core/app/AppContext.h"
#include "core/app/IconFontContract.h"
#include "iconfont/SetIconFont.h"
#include "iconfont/Unifont.h"
#include "platform/runtime/Runtime.h"

namespace varko {
namespace {

// The contract over the built-in icon table; it holds nothing, so one instance serves every runtime.
struct UnifontIcons final : IconFontContract {
  std::string_view Glyph(std::string_view name) const override { return Unifont::FindByName(name); }
};

}  // namespace

void RegisterIconFontModule(ModuleRegistration& module) {
  module.components.Register<SetIconFont>("SetIconFont");
  static UnifontIcons icons;
  module.app.contracts.Provide<IconFontContract>(icons);
}

}  // namespace varko
