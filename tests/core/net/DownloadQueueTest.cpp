/*
 * Checks how the queue schedules jobs: one start per frame, at most nine at a time, in the order
 * added, and what becomes of them when they are stopped or lose their owner. The tests hold jobs
 * open with delayed replies or flags, step the app by counted frames and then let the jobs go.
 * Outcomes are collected per job index, so a missing or repeated ending can be seen.
 */
#include <algorithm>
#include <map>
#include <vector>

#include "tests/core/net/DownloadFixture.h"

namespace varko::test {
namespace {

using operator_sim::ScriptedReply;

const std::string IMAGE = "/register/image/exterior_front.png";

// The component a job works for.
struct Owner : Component {};

class DownloadQueueTest : public DownloadFixture {
 protected:
  Handle<Component> MakeOwner(const std::string& name) {
    return AppManager::GetInstance(harness->runtime())->object().CreateChild(name)->AddComponent<Owner>()->handle();
  }
  // Jobs that hang in the simulator until it is reset.
  void HoldReplies(int count) {
    std::vector<ScriptedReply> replies(count, ScriptedReply::Delay(60000));
    harness->sim()->Script(MediaKey(IMAGE), replies);
  }
  // The index goes into the file name, the job name and the outcomes key, so jobs that fetch the
  // same image stay apart.
  DownloadBehaviour* AddImageJob(int index, Handle<Component> owner = {}, const std::string& path = IMAGE) {
    DownloadAndSave file(MediaUrl(path), Folder(), 0, "img" + std::to_string(index) + ".png");
    auto* job = queue->Add(queue->Tasks().DownloadFile(file), "job" + std::to_string(index),
                           [this, index](DownloadOutcome o) { outcomes[index].push_back(o); }, owner);
    // Kept as a handle and not a pointer, because the job may be gone by the time a test looks at
    // it again.
    jobs.push_back(job->handleAs<DownloadBehaviour>());
    return job;
  }
  // A handle whose job is gone counts as started, since in the tests that use this a job
  // disappears only after it has run.
  int StartedCount() const {
    int n = 0;
    for (const auto& h : jobs)
      if (auto* j = h.Get(); !j || j->hasStarted()) ++n;
    return n;
  }
  // Index of every job in the order the queue started it.
  void RecordStarts() {
    // Notes each job once. Starts first seen in the same call are listed by index, so the order is
    // only meaningful if this runs after every frame.
    for (size_t i = 0; i < jobs.size(); ++i)
      if (auto* j = jobs[i].Get(); j && j->hasStarted() && std::find(startOrder.begin(), startOrder.end(), i) == startOrder.end())
        startOrder.push_back(i);
  }

  std::vector<Handle<DownloadBehaviour>> jobs;
  std::map<int, std::vector<DownloadOutcome>> outcomes;
  std::vector<size_t> startOrder;
  std::vector<std::shared_ptr<bool>> flags;
};

TEST_F(DownloadQueueTest, TwelveJobsStartOnePerFrameUpToNineInTheOrderAdded) {
  HoldReplies(12);
  for (int i = 0; i < 12; ++i) AddImageJob(i);
  for (int frame = 1; frame <= 11; ++frame) {
    harness->Frame();
    RecordStarts();
    // Frame 1 gives 1 and frame 9 gives 9; frames 10 and 11 must still give 9 because no place is
    // free.
    EXPECT_EQ(queue->currentDownloads(), std::min(frame, 9)) << "frame " << frame;
    EXPECT_EQ(StartedCount(), std::min(frame, 9)) << "frame " << frame;
  }
  EXPECT_EQ(queue->waitingCount(), 3u);
  harness->sim()->Reset();
  // Recording goes on inside the predicate, as the last three jobs start only while the others
  // finish.
  ASSERT_TRUE(Pump([&] {
    RecordStarts();
    return outcomes.size() == 12;
  }));
  std::vector<size_t> expected(12);
  for (size_t i = 0; i < 12; ++i) expected[i] = i;
  EXPECT_EQ(startOrder, expected);
  for (auto& [index, ended] : outcomes) EXPECT_EQ(ended, std::vector<DownloadOutcome>{DownloadOutcome::Done}) << index;
  EXPECT_EQ(queue->currentDownloads(), 0);
  EXPECT_FALSE(queue->hasStarted());
}

TEST_F(DownloadQueueTest, TheTenthJobStartsInTheFrameAfterOneFinishes) {
  for (int i = 0; i < 10; ++i) {
    auto flag = std::make_shared<bool>(false);
    // The flag is passed as a parameter, which the coroutine keeps in its own frame. A capture
    // would belong to the lambda object, which is destroyed before the task resumes.
    Task t = [](std::shared_ptr<bool> f) -> Task {
      auto raised = [f] { return *f; };
      co_await WaitUntil(raised);
    }(flag);
    auto* job = queue->Add(std::move(t), "", [this, i](DownloadOutcome o) { outcomes[i].push_back(o); });
    jobs.push_back(job->handleAs<DownloadBehaviour>());
    flags.push_back(flag);
  }
  harness->Frame(12);
  EXPECT_EQ(StartedCount(), 9);
  *flags[3] = true;
  harness->Frame();  // the job ends in this frame's task phase, after the queue's update
  EXPECT_EQ(StartedCount(), 9);
  harness->Frame();
  // Eight jobs still running, the finished job 3 and the newly started job 9.
  EXPECT_EQ(StartedCount(), 10);
  EXPECT_EQ(outcomes[3], std::vector<DownloadOutcome>{DownloadOutcome::Done});
}

TEST_F(DownloadQueueTest, StopCancelsOnlyTheCallersJobsAndTheQueueGoesOn) {
  HoldReplies(8);
  Handle<Component> mine = MakeOwner("mine"), theirs = MakeOwner("theirs");
  for (int i = 0; i < 4; ++i) AddImageJob(i, mine);
  for (int i = 4; i < 8; ++i) AddImageJob(i, theirs);
  harness->Frame(6);  // jobs 0-5 run, 6 and 7 wait
  queue->Stop(mine);
  // No frame runs between Stop and this check, so the cancelled callbacks must come from within
  // Stop itself, for running and waiting jobs alike.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(outcomes[i], std::vector<DownloadOutcome>{DownloadOutcome::Cancelled}) << i;
  EXPECT_EQ(outcomes.size(), 4u);
  // Six were running and four of them are cancelled, which leaves jobs 4 and 5.
  EXPECT_EQ(queue->currentDownloads(), 2);
  harness->Frame();
  EXPECT_TRUE(queue->Exists("job4"));
  EXPECT_FALSE(queue->Exists("job0"));
  harness->sim()->Reset();
  ASSERT_TRUE(Pump([&] { return outcomes.size() == 8; }));
  for (int i = 4; i < 8; ++i) EXPECT_EQ(outcomes[i], std::vector<DownloadOutcome>{DownloadOutcome::Done}) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(outcomes[i].size(), 1u) << "a cancelled job ends once";
  // A cancelled transfer never writes its file.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Folder()) / "img0.png"));
}

// Jobs are owned by a handle: once the owner is destroyed, its running job's late result and its
// waiting job are both dropped unheard; other jobs go on and the queue frees their places.
TEST_F(DownloadQueueTest, JobsOfADestroyedOwnerEndWithoutTheirActions) {
  // A different image from the one the other jobs fetch, so that only job 0 is held back.
  const std::string held = "/register/image/exterior_back.png";
  harness->sim()->Script(MediaKey(held), {ScriptedReply::Delay(60000)});
  Handle<Component> gone = MakeOwner("gone"), kept = MakeOwner("kept");
  AddImageJob(0, gone, held);  // held by the simulator
  harness->Frame();
  for (int i = 1; i < 9; ++i) AddImageJob(i, kept);  // fill the queue
  AddImageJob(9, gone);  // waits behind them
  AddImageJob(10, kept);
  harness->Frame(9);
  // Job 0 must be running at this point, or the test would not cover a result that arrives after
  // its owner is gone.
  ASSERT_TRUE(jobs[0].Get() && jobs[0]->hasStarted());
  harness->runtime().Destroy(&gone->object());
  harness->Frame();
  ASSERT_FALSE(gone);
  harness->sim()->Reset();
  // Eleven jobs were added and the two of the destroyed owner stay silent, so nine outcomes are
  // all that can come.
  ASSERT_TRUE(Pump([&] { return outcomes.size() == 9; }));
  // Uses count, because operator[] would itself add the entry it is looking for.
  EXPECT_EQ(outcomes.count(0), 0u);
  EXPECT_EQ(outcomes.count(9), 0u);
  for (int i = 1; i < 9; ++i) EXPECT_EQ(outcomes[i], std::vector<DownloadOutcome>{DownloadOutcome::Done}) << i;
  EXPECT_EQ(outcomes[10], std::vector<DownloadOutcome>{DownloadOutcome::Done});
  // These two jobs give no callback to wait for, so their removal is watched by name.
  ASSERT_TRUE(Pump([&] { return !queue->Exists("job0") && !queue->Exists("job9"); }));
  EXPECT_EQ(queue->currentDownloads(), 0);
}

TEST_F(DownloadQueueTest, AJobWithoutANameIsNamedAfterItsObject) {
  auto* job = queue->Add(Task{}, "");
  const std::string& name = job->object().name();
  ASSERT_TRUE(name.starts_with("DownloadBehaviour:"));
  // The prefix "DownloadBehaviour:" is 18 characters long; the rest is the object's instance id.
  EXPECT_EQ(name.substr(18), std::to_string(job->object().instanceId()));
  EXPECT_TRUE(queue->Exists(name));
  harness->Frame(2);
  EXPECT_FALSE(queue->Exists(name));
}

}  // namespace
}  // namespace varko::test
