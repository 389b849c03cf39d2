#include "core/net/DownloadBehaviour.h"

#include "platform/runtime/Runtime.h"

namespace varko {

void DownloadBehaviour::Set(DownloadJob job, DownloadEnded onDownloaded) {
  _job = std::move(job);
  if (!_job.result) _job.result = std::make_shared<DownloadResult>();
  _onDownloaded = std::move(onDownloaded);
}

void DownloadBehaviour::SetOwner(Handle<Component> owner) {
  _hasOwner = owner.RawUnchecked() != nullptr;
  _owner = std::move(owner);
}

void DownloadBehaviour::Begin() {
  _hasStarted = true;
  StartCoroutine(Run());
}

Task DownloadBehaviour::Run() {
  // The task lives in this frame, so stopping the job ends it (and its transfer) at once.
  Task task = std::move(_job.task);
  co_await task;
  End(_job.result->failed ? DownloadOutcome::Failed : DownloadOutcome::Done);
  if (Object* parent = object().parent()) parent->SendMessage("_FinishedDownload");
  runtime().Destroy(gameObject());
}

void DownloadBehaviour::Stop() {
  if (_ended) return;
  // Ending the task here (not at the end of the frame) cancels its transfer at once.
  StopAllCoroutines();
  End(DownloadOutcome::Cancelled);
  runtime().Destroy(gameObject());
}

void DownloadBehaviour::End(DownloadOutcome outcome) {
  if (_ended) return;
  _ended = true;
  if (OwnerGone()) _onDownloaded = nullptr;
  if (_onDownloaded) {
    auto action = std::move(_onDownloaded);
    action(outcome);
  }
}

void DownloadBehaviour::OnDestroy() {
  // An object destroyed from outside (its scene going away) still ends its job.
  End(DownloadOutcome::Cancelled);
}

}  // namespace varko
