#pragma once

#include <deque>
#include <memory>
#include <string>

#include "core/net/DownloadBehaviour.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace varko {

class DownloadAndSaveTasks;

// The one download queue: jobs start in the order they were added, at most one a frame and at
// most MAX_DOWNLOADS at the same time. Each job lives on a child object of the queue's object.
class DownloadManager : public Component {
 public:
  static constexpr int MAX_DOWNLOADS = 9;

  DownloadManager();
  ~DownloadManager() override;

  void Init();

  // Queues a job. An empty name becomes "DownloadBehaviour:" + the job object's instance id.
  // `owner`, the component the job works for, identifies the caller for Stop; the action hears
  // how the job ended. Once the owner is destroyed its jobs end as cancelled and their actions
  // never run.
  DownloadBehaviour* Add(DownloadJob job, const std::string& name = "", DownloadEnded onDownloaded = {},
                         Handle<Component> owner = {});
  DownloadBehaviour* Add(Task task, const std::string& name = "", DownloadEnded onDownloaded = {},
                         Handle<Component> owner = {});
  DownloadBehaviour* Add(DownloadJob job, DownloadEnded onDownloaded, Handle<Component> owner = {}) {
    return Add(std::move(job), "", std::move(onDownloaded), std::move(owner));
  }

  // A job object of that name exists, waiting or running.
  bool Exists(const std::string& downloadName) const;
  // Cancels the jobs of `owner`, waiting or running; other callers' jobs go on.
  void Stop(const Handle<Component>& owner);

  int currentDownloads() const { return _currentDownloads; }
  size_t waitingCount() const { return _downloadBehaviours.size(); }
  bool hasStarted() const { return _hasStarted; }

  // The file routines whose jobs run on this queue.
  DownloadAndSaveTasks& Tasks();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void FinishedDownload();

  std::deque<Handle<Component>> _downloadBehaviours;
  int _currentDownloads = 0;
  bool _hasStarted = false;
  std::unique_ptr<DownloadAndSaveTasks> _tasks;
};

}  // namespace varko
