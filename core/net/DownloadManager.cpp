/*
 * Starts queued jobs in order and keeps count of those running. Add puts each job on a child
 * object and a handle to it in the queue, and Update takes handles from the front and begins a job
 * while a slot is free. A slot comes back through the message a finished or failed job sends to
 * this object, or through Stop for a job cancelled while it runs. The two ways must not overlap,
 * or a slot would be freed twice.
 */
#include "core/net/DownloadManager.h"

#include <vector>

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/net/DownloadAndSaveTasks.h"
#include "core/storage/FileManager.h"
#include "platform/runtime/Runtime.h"

namespace varko {

// Both are defined here because the header only declares DownloadAndSaveTasks, and deleting it
// through the unique_ptr needs the complete type.
DownloadManager::DownloadManager() = default;
DownloadManager::~DownloadManager() = default;

void DownloadManager::Awake() {
  OnMessage("_FinishedDownload", [this] { FinishedDownload(); });
}

void DownloadManager::Init() {
  _downloadBehaviours.clear();
  _currentDownloads = 0;
  _hasStarted = false;
}

// The context is built on the first call and kept, so later calls return the same object.
DownloadAndSaveTasks& DownloadManager::Tasks() {
  if (!_tasks) {
    DownloadAndSaveTasks::Context context;
    context.http = AppContext::Of(runtime()).services.http;
    context.time = &runtime().time();
    context.queue = this;
    if (AppManager* app = AppManager::GetInstance(runtime())) context.files = app->GetFileManager();
    const Config& c = AppContext::Of(runtime()).config;
    context.config = &c;
    context.budget = &ContentManager::MediaBudget(runtime());
    context.security.emplace(c.GetString("fileEncryption.password"), c.GetString("fileEncryption.salt"));
    _tasks = std::make_unique<DownloadAndSaveTasks>(std::move(context));
  }
  return *_tasks;
}

DownloadBehaviour* DownloadManager::Add(Task task, const std::string& name, DownloadEnded onDownloaded,
                                        Handle<Component> owner) {
  DownloadJob job;
  job.task = std::move(task);
  return Add(std::move(job), name, std::move(onDownloaded), std::move(owner));
}

DownloadBehaviour* DownloadManager::Add(DownloadJob job, const std::string& name, DownloadEnded onDownloaded,
                                        Handle<Component> owner) {
  Object* child = object().CreateChild(name);
  // The default name holds the child's own id, so it can be set only once the child exists.
  if (name.empty()) child->SetName("DownloadBehaviour:" + std::to_string(child->instanceId()));
  auto* behaviour = child->AddComponent<DownloadBehaviour>();
  behaviour->Set(std::move(job), std::move(onDownloaded));
  behaviour->SetOwner(std::move(owner));
  _downloadBehaviours.push_back(behaviour->handle());
  return behaviour;
}

// Looks through the children, not the queue, because a started job has left the queue but keeps
// its child.
bool DownloadManager::Exists(const std::string& downloadName) const {
  for (const auto& child : object().children())
    if (!child->destroyed() && child->name() == downloadName && child->GetComponent<DownloadBehaviour>())
      return true;
  return false;
}

void DownloadManager::Stop(const Handle<Component>& owner) {
  // Collected first, since a stopped job's action may add a job and so change the list of
  // children.
  std::vector<DownloadBehaviour*> mine;
  for (const auto& child : object().children())
    if (auto* job = child->GetComponent<DownloadBehaviour>();
        job && !job->ended() && job->owner().RawUnchecked() == owner.RawUnchecked())
      mine.push_back(job);
  for (DownloadBehaviour* job : mine) {
    // A cancelled job sends no finish message, so its slot is given back here: with 5 running, 2
    // of them this owner's, 3 remain.
    if (job->hasStarted() && _currentDownloads > 0) --_currentDownloads;
    job->Stop();
  }
  std::erase_if(_downloadBehaviours, [](const Handle<Component>& h) {
    auto* job = static_cast<DownloadBehaviour*>(h.Get());
    return !job || job->ended();
  });
  if (_currentDownloads == 0) _hasStarted = false;
}

void DownloadManager::Update() {
  while (!_downloadBehaviours.empty() && _currentDownloads < MAX_DOWNLOADS) {
    auto* job = static_cast<DownloadBehaviour*>(_downloadBehaviours.front().Get());
    _downloadBehaviours.pop_front();
    // A job whose object went away while it waited is skipped without using up the frame.
    if (!job || job->ended()) continue;
    // So is one whose owner has gone: it ends as cancelled, unheard.
    if (job->OwnerGone()) {
      job->Stop();
      continue;
    }
    _hasStarted = true;
    // Counted before Begin, so that a job that ends at once finds its slot already taken.
    ++_currentDownloads;
    job->Begin();
    break;
  }
}

void DownloadManager::FinishedDownload() {
  // Init may have set the count to zero while a job was running, so a late message must not take
  // it below zero.
  if (_currentDownloads > 0) --_currentDownloads;
  if (_currentDownloads == 0) _hasStarted = false;
}

}  // namespace varko
