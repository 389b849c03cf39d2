/*
 * Polls the open conversation from the frame update. RestartCheckMessages makes a request due,
 * Update counts the time down and CheckMessages sends it, and the reply goes through Answered,
 * which sets the next wait, before a good list reaches the view. Two counters, _run here and the
 * view's generation, decide whether a reply still counts.
 */
#include "accounts/screens/DirectChatMessageController.h"

#include "accounts/screens/DirectChatMessageView.h"

#include <algorithm>

#include "accounts/DirectChatManager.h"
#include "accounts/screens/ChatScreenParts.h"
#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/app/SettingsManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/widgets/ConfigStyle.h"
#include "platform/device/Device.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiResources.h"
#include "platform/ui/UiSystem.h"

namespace varko {

using DatabaseModel::DirectChatMessage;

namespace {

DirectChatManager* ChatManager(Component& c) {
  AppManager* app = AppManager::GetInstance(c.runtime());
  return app ? app->Manager<DirectChatManager>() : nullptr;
}

}  // namespace

void DirectChatMessageController::Init(DirectChatMessageView* view) {
  _chatMessageView = view;
  _directChatManager = ChatManager(*this);
  StopCheckMessages();
}

void DirectChatMessageController::StopCheckMessages() {
  // Replies compare this number with the one they were sent under, so a request already out can no
  // longer schedule a poll or reach the view.
  ++_run;
  _polling = false;
  // The dropped reply will not clear this flag itself; if it stayed set, Update would return early
  // after a restart.
  _inFlight = false;
  _untilNextPoll = 0;
  _backoff.Reset();
}

void DirectChatMessageController::RestartCheckMessages() {
  StopCheckMessages();
  // The wait was just reset to 0, so the next Update sends a request without delay.
  _polling = true;
}

void DirectChatMessageController::Update() {
  // The timer stands still while a request is out, so the wait is measured from the reply: a
  // request sent at 0 s and answered well at 3 s is followed by the next at about 13 s.
  if (!_polling || _inFlight) return;
  runtime().RequestFrame();  // the poll timer counts frame time
  _untilNextPoll -= runtime().time().deltaTime();
  if (_untilNextPoll > 0) return;
  CheckMessages();
}

void DirectChatMessageController::Answered(bool ok) {
  _inFlight = false;
  if (ok) _backoff.Reset();
  _untilNextPoll = ok ? POLL_SECONDS : _backoff.Next();
}

void DirectChatMessageController::CheckMessages() {
  // Nothing is marked in flight here, so while polling is on Update tries again on the next frame.
  if (!_directChatManager || !_chatMessageView) return;
  Handle<DirectChatMessageController> self = handleAs<DirectChatMessageController>();
  Handle<DirectChatMessageView> view = _chatMessageView->handleAs<DirectChatMessageView>();
  const unsigned generation = _chatMessageView->generation();
  const unsigned run = _run;
  // Whether the reply belongs to the poll still running on the conversation still open.
  auto current = [self, view, generation, run]() -> DirectChatMessageController* {
    DirectChatMessageController* c = self.Get();
    DirectChatMessageView* v = view.Get();
    return c && v && c->_run == run && v->generation() == generation ? c : nullptr;
  };
  // Set before the call, so a reply that came back during it would still find the flag to clear.
  _inFlight = true;
  _directChatManager->GetMessages(
      [current](const DatabaseModel::DirectMessagesList& list) {
        DirectChatMessageController* c = current();
        if (!c) return;
        c->Answered(true);
        c->_chatMessageView->CheckMessages(list.messages);
      },
      [current](const std::string& error) {
        DirectChatMessageController* c = current();
        if (!c) return;
        c->Answered(false);
        UiSystem::Of(c->runtime()).toasts().Show(error);
      });
}

}  // namespace varko
