#pragma once

#include <string>
#include <vector>

#include "core/model/DirectChat.h"
#include "core/net/RetryBackoff.h"
#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"
#include "platform/runtime/Task.h"

namespace varko {

class DirectChatManager;
class DirectChatMessageView;

// Polls the shown conversation every POLL_SECONDS of the application's clock while it is open.
// A poll that fails waits longer before the next one (POLL_SECONDS doubling up to
// MAX_POLL_SECONDS) until one succeeds; one request at a time is in flight.
class DirectChatMessageController : public Controller<DirectChatMessageView> {
 public:
  static constexpr const char* kTypeName = "DirectChatMessageController";
  static constexpr double POLL_SECONDS = 10;
  static constexpr double MAX_POLL_SECONDS = 30;

  DatabaseModel::DirectMessagesList messagesList;

  void Init(DirectChatMessageView* view);
  // One request now, then one every POLL_SECONDS.
  void RestartCheckMessages();
  void StopCheckMessages();
  bool polling() const { return _polling; }
  // Seconds until the next request (while none is in flight).
  double untilNextPoll() const { return _untilNextPoll; }

 protected:
  void Update() override;

 private:
  void CheckMessages();
  void Answered(bool ok);
  DirectChatMessageView* _chatMessageView = nullptr;
  DirectChatManager* _directChatManager = nullptr;
  RetryBackoff _backoff{POLL_SECONDS, MAX_POLL_SECONDS};
  bool _polling = false;
  bool _inFlight = false;
  // Counts starts and stops, so the reply of a stopped poll does not schedule the next one.
  unsigned _run = 0;
  double _untilNextPoll = 0;
};

}  // namespace varko
