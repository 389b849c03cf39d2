#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

class InterfaceManager;

// The screen a viewer lives on: the navigator's screen of that name, else the nearest ancestor
// so named (a screen under test without a navigator entry).
Object* FindScreen(InterfaceManager* interfaces, Object& from, const std::string& name);

}  // namespace varko
