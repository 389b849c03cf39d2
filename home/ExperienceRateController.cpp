/*
 * Carries a rating from the view to the server and the outcome back. SendRate filters out the
 * cases that need no request and starts SendRateCo, which shows the overlay, posts, waits for the
 * reply and then calls the view's success or error method. `_sending` spans the wait; the
 * coroutine clears it on a reply, and EndSending does so when the screen closes first.
 */
#include "home/ExperienceRateController.h"

#include "home/ExperienceRateView.h"

#include <cmath>

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/Contracts.h"
#include "core/net/Database.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace varko {

void ExperienceRateController::SendRate(int rate, const std::string& comment) {
  if (rate == 0) {
    if (ExperienceRateView* v = view()) v->ControllerSuccess();
    return;
  }
  // A second press while the rating travels sends nothing more.
  if (_sending) return;
  StartCoroutine(SendRateCo(rate, comment));
}

// The comment is taken by value because the coroutine outlives the caller's string once it waits.
Task ExperienceRateController::SendRateCo(int rate, std::string comment) {
  InterfaceManager* navigator = interfaceManager();
  if (!navigator) co_return;
  // Set only after the navigator check, since an early exit with the flag up would block later
  // ratings.
  _sending = true;
  navigator->SetLoading(true, "", false);
  AppManager* application = app();
  auto* registration = application ? application->Get<RegistrationContract>() : nullptr;
  SqlParameters fields;
  fields.Set("register_id", std::to_string(registration ? registration->CurrentRegisterId() : 0));
  fields.Set("rate", std::to_string(rate));
  if (!comment.empty()) fields.Set("comment", comment);
  // The reply slot is shared by the callback and the coroutine, so a late answer still has
  // somewhere to land if the coroutine has ended.
  auto reply = std::make_shared<std::optional<Reply>>();
  Database::Post(*this, "VehicleRegister/sendRate", fields, [reply](const Reply& answer) { *reply = answer; });
  auto answered = [reply] { return reply->has_value(); };
  co_await WaitUntil(answered);
  navigator->SetLoading(false);
  // Cleared before the view is answered, so that after an error the user can press send again.
  _sending = false;
  const Reply& answer = **reply;
  ExperienceRateView* v = view();
  if (!v) co_return;
  if (answer.IsConnectionError()) {
    v->ControllerError(ContentManager::GetStandardConnectionErrorMessage(runtime()));
  } else if (!answer.IsSuccess()) {
    v->ControllerError(ContentManager::GetStandardServerErrorMessage(runtime()));
  } else {
    v->ControllerSuccess();
  }
}

void ExperienceRateController::EndSending() {
  // Without a rating under way the overlay is left alone, as something else may be showing it.
  if (!_sending) return;
  _sending = false;
  if (InterfaceManager* navigator = interfaceManager()) navigator->SetLoading(false);
}

}  // namespace varko
