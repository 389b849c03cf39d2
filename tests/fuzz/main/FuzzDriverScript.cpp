#include <cstddef>
#include <cstdint>
#include <string_view>

#include "main/DriverScript.h"

using varko::DriverScript;

// Drive scripts as a user writes them (or a file that is not one): parsed into steps or refused
// with the first line that is not a step; every step keeps the line it came from.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DriverScript::Error error;
  const auto script = DriverScript::Parse(text, error);
  if (!script) {
    if (error.line <= 0) __builtin_trap();
    return 0;
  }
  int previous = 0;
  for (const auto& step : script->steps) {
    if (step.line <= previous) __builtin_trap();
    previous = step.line;
    if (DriverScript::KindName(step.kind) == nullptr) __builtin_trap();
  }
  return 0;
}
