#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Component.h"

namespace varko {

// Connectivity checks: a ping of a configured server and a GET of a configured status page.
class InternetManager : public Component {
 public:
  enum class InternetStatus { NotAvailable = 0, Checking = 1, Available = 2 };

  static constexpr int PING_WAIT_MILLISECONDS = 500;
  static constexpr double STATUS_PAGE_TIMEOUT_SECONDS = 5;

  void Init() {}

  // NotAvailable when no network is reachable; otherwise pings pingAddress, waiting 500 ms on
  // the calling thread, and answers Available when the reply came in time.
  InternetStatus CheckStatus();
  // GETs urlTest (5 s time-out) and calls feedbackConnection(true) when it ended without error.
  static void HasConnection(Runtime& runtime, std::function<void(bool)> feedbackConnection);

 protected:
  void Awake() override;

 private:
  std::string pingAddress;
  std::string urlTest;
};

}  // namespace varko
