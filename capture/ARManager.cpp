/*
 * Finds out whether AR can be used on the device, installs the AR services on request and loads
 * the capture settings. The callback methods only start coroutines, which wait frame by frame for
 * the AR session or the server's reply. Init starts the first check, whose result lands in
 * arCompatibility; CheckCo reads that field to choose between answering directly and installing.
 */
#include "capture/ARManager.h"

#include <memory>

#include "core/app/AppManager.h"
#include "core/net/Database.h"
#include "core/net/Reply.h"
#include "core/net/SqlParameters.h"
#include "platform/ar/ARSession.h"
#include "platform/ar/SimulatedARSession.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace varko {

namespace {

using ar::ARSession;
using ar::ARSessionState;

// The runtime's AR session; a device without one gets the simulated session's default, which
// answers "unsupported".
ARSession& SessionOf(Runtime& runtime) {
  // The local pointer ends with this function, so the reference returned for a new session relies
  // on the share handed to Install.
  if (ARSession* s = ARSession::Of(runtime)) return *s;
  auto session = std::make_shared<ar::SimulatedARSession>();
  std::string error;
  session->LoadText(R"({"availability": "unsupported"})", error);
  ARSession::Install(runtime, session);
  return *session;
}

// Calling an empty std::function throws; the test lets a caller leave either callback out.
void Run(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace

void ARManager::Init() {
  // Without an application manager the two pointers stay null, but the availability check still
  // starts.
  if (AppManager* app = AppManager::GetInstance(runtime())) {
    _database = app->GetDatabase();
    _fileManager = app->GetFileManager();
    checkPhotoSystem.SetFileManager(_fileManager);
  }
  // The callback goes through a handle instead of `this` and drops the result when the handle no
  // longer gives a component.
  StartCoroutine(CheckARCompatibilityCo([h = handleAs<ARManager>()](bool installed, bool compatible) {
    if (ARManager* self = h.Get()) self->arCompatibility = ARCompatibility(installed, compatible);
  }));
}

void ARManager::CheckARCompatibility(std::function<void(bool, bool)> callback) {
  StartCoroutine(CheckARCompatibilityCo(std::move(callback)));
}

void ARManager::Check(std::function<void(bool)> callback) { StartCoroutine(CheckCo(std::move(callback))); }

void ARManager::GetARSettings(std::function<void()> onSuccess, std::function<void()> onFailed) {
  StartCoroutine(GetARSettingsCo(std::move(onSuccess), std::move(onFailed)));
}

Task ARManager::CheckARCompatibilityCo(std::function<void(bool, bool)> callback) {
  ARSession& session = SessionOf(runtime());
  session.CheckAvailability();
  const double started = runtime().time().realtimeSinceStartup();
  // None is waited on too, so a session that has not yet moved on from its first state is not
  // taken for an answer.
  while (session.state() == ARSessionState::CheckingAvailability || session.state() == ARSessionState::None) {
    if (runtime().time().realtimeSinceStartup() - started >= AVAILABILITY_TIMEOUT_SECONDS) {
      Log::Warning("AR availability check: no answer in time; AR counts as unavailable");
      if (callback) callback(false, false);
      co_return;
    }
    co_await NextFrame();
  }
  const ARSessionState state = session.state();
  if (state == ARSessionState::Unsupported) {
    if (callback) callback(false, false);
  } else if (state == ARSessionState::NeedsInstall) {
    // Compatible but not installed: the one pair that makes CheckCo go on to an installation.
    if (callback) callback(false, true);
  } else if (state >= ARSessionState::Ready) {
    // A session already past ready (initialising, tracking) is ready too.
    if (callback) callback(true, true);
  } else {
    Log::Warning(std::string("AR availability check ended in state ") + ar::StateName(state));
  }
}

Task ARManager::CheckCo(std::function<void(bool)> callback) {
  auto answer = [&callback](bool usable) {
    if (callback) callback(usable);
  };
  // {true, true} answers true and {false, false} answers false, both without touching the session;
  // {false, true} goes on to install.
  if (arCompatibility.installed || !arCompatibility.compatibility) {
    answer(arCompatibility.compatibility);
    co_return;
  }
  ARSession& session = SessionOf(runtime());
  session.Install();
  const double started = runtime().time().realtimeSinceStartup();
  // A session that has already left Installing, declined at once for example, falls through
  // without waiting a frame.
  while (session.state() == ARSessionState::Installing) {
    if (runtime().time().realtimeSinceStartup() - started >= INSTALL_TIMEOUT_SECONDS) {
      Log::Warning("AR services installation: no answer in time");
      answer(false);
      co_return;
    }
    co_await NextFrame();
  }
  const ARSessionState state = session.state();
  // The comparison depends on the order of the enumerators: Ready and those after it count as
  // usable.
  if (state >= ARSessionState::Ready) {
    // Remembered so that the next CheckCo answers at once.
    arCompatibility = ARCompatibility(true, true);
    answer(true);
  } else {
    // Declined (needs install still) or any other end: AR cannot be used now.
    if (state != ARSessionState::NeedsInstall)
      Log::Warning(std::string("AR services installation ended in state ") + ar::StateName(state));
    answer(false);
  }
}

Task ARManager::GetARSettingsCo(std::function<void()> onSuccess, std::function<void()> onFailed) {
  // The reply lands in shared state, so the task reads it after the frame it arrived in.
  struct Outcome {
    bool handled = false;
    bool failed = false;
  };
  // The reply callback holds its own share, so it has somewhere to write even if this task has
  // ended.
  auto outcome = std::make_shared<Outcome>();
  Database::Post(*this, "App/getARStandardSettings", SqlParameters{}, [this, outcome](const Reply& reply) {
    outcome->handled = true;
    if (reply.IsFailure() || reply.IsNothingFound()) {
      outcome->failed = true;
      return;
    }
    if (auto settings = reply.ReadRecord<DatabaseModel::ARSettings>()) arSettings = *settings;
    else outcome->failed = true;
  });
  auto done = [outcome] { return outcome->handled; };
  co_await WaitUntil(done);
  // A failed reload reports onFailed but leaves settings from an earlier load in arSettings.
  if (outcome->failed || !arSettings) Run(onFailed);
  else Run(onSuccess);
}

}  // namespace varko
