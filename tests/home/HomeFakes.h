#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/ui/InterfaceManager.h"
#include "tests/support/AppHarness.h"
#include "tests/support/FakeContracts.h"

namespace varko::test {

// The real scene against the in-process simulator, carried to the home screen.
inline std::unique_ptr<AppHarness> StartAtHome() {
  AppHarness::Options o;
  o.startSimulator = true;
  auto harness = std::make_unique<AppHarness>(o);
  if (!harness->Start("Main")) return nullptr;
  const bool home = harness->RunUntil([&] {
    if (harness->Screen() == "Home") return true;
    harness->http().WaitForActivity(2);
    return false;
  }, 0.1);
  return home ? std::move(harness) : nullptr;
}

// Runs frames until `done`, letting the HTTP client deliver meanwhile.
inline bool RunWithNetwork(AppHarness& harness, const std::function<bool()>& done, double step = 1.0 / 30.0) {
  return harness.RunUntil([&] {
    if (done()) return true;
    harness.http().WaitForActivity(2);
    return false;
  }, step);
}

}  // namespace varko::test
