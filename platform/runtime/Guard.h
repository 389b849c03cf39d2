#pragma once

#include <exception>
#include <string>
#include <utility>

#include "platform/runtime/Log.h"

namespace varko {

// Runs a callback into application code so that an exception it throws is logged and stops
// there: one failing component must not end the frame. `what` names the call for the log; it
// is only evaluated on failure. Returns whether the call completed.
template <class F, class W>
bool Guarded(F&& call, W&& what) noexcept {
  try {
    std::forward<F>(call)();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string(what()) + " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(what()) + " failed: unknown exception");
  }
  return false;
}

}  // namespace varko
