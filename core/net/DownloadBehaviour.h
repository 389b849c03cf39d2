#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Task.h"

namespace varko {

enum class DownloadOutcome { Done, Failed, Cancelled };

// Filled in by a job's task when it fails, so the queue can tell a failed job from a done one.
struct DownloadResult {
  bool failed = false;
  std::string error;
};

// A task for the queue together with the result it reports.
struct DownloadJob {
  Task task;
  std::shared_ptr<DownloadResult> result = std::make_shared<DownloadResult>();
};

using DownloadEnded = std::function<void(DownloadOutcome)>;

// One queued job on its own child object of the download queue. Every job ends exactly once, as
// done, failed or cancelled, and reports that to its action.
class DownloadBehaviour : public Component {
 public:
  void Set(DownloadJob job, DownloadEnded onDownloaded = {});
  // Runs the job; when it ends the action runs, the queue hears "_FinishedDownload" and the
  // job's object goes away.
  void Begin();
  // Ends the job wherever it is: the action hears Cancelled; the queue is not told.
  void Stop();

  bool hasStarted() const { return _hasStarted; }
  bool ended() const { return _ended; }
  // The component the job works for; a job whose owner has gone ends as cancelled without its
  // action (a late result for a dead owner is dropped).
  const Handle<Component>& owner() const { return _owner; }
  void SetOwner(Handle<Component> owner);
  bool OwnerGone() const { return _hasOwner && !_owner; }

 protected:
  void OnDestroy() override;

 private:
  Task Run();
  void End(DownloadOutcome outcome);

  DownloadJob _job;
  DownloadEnded _onDownloaded;
  Handle<Component> _owner;
  bool _hasOwner = false;
  bool _hasStarted = false;
  bool _ended = false;
};

}  // namespace varko
