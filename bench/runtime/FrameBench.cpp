#include <benchmark/benchmark.h>

#include <coroutine>
#include <exception>
#include <memory>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"

using namespace varko;

// A frame of N objects (in groups of 50 under one root, each with one updating component) and M
// tasks that wait one frame at a time, against the floor: the same N Update methods called
// through a vector of pointers and M bare coroutines resumed, nothing else. The floor's calls are
// real indirect calls: the pointers are hidden from the optimiser and the type may have
// subclasses elsewhere, so it cannot turn them into direct or inlined calls (and the file is
// built without speculative devirtualisation).
class Spinner : public Component {
 public:
  void Update() override;
  long ticks = 0;
};

__attribute__((noinline)) void Spinner::Update() { ++ticks; }

namespace {

// The same pointer, with its origin unknown to the optimiser.
template <class T>
T* Opaque(T* p) {
  asm volatile("" : "+r"(p));
  return p;
}

struct World {
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  SimulatedDevice device;
  Runtime runtime{clock, device, "."};
  World(int objects, int tasks) {
    Scene& s = runtime.CreateEmptyScene("Bench", 0);
    Object* root = s.CreateRoot("Root");
    std::vector<Component*> comps;
    for (int i = 0; i < objects; ++i) {
      Object* parent = root->GetChild(static_cast<size_t>(i / 50));
      if (!parent || i % 50 == 0) parent = root->CreateChild("Group" + std::to_string(i / 50));
      comps.push_back(parent->CreateChild("Item" + std::to_string(i))->AddComponent<Spinner>());
    }
    for (int i = 0; i < tasks && !comps.empty(); ++i)
      comps[static_cast<size_t>(i) % comps.size()]->StartCoroutine([]() -> Task {
        while (true) co_await NextFrame();
      }());
    runtime.RunFrame();
  }
};

// The least a coroutine can be: suspended at every step, resumed by hand.
struct Bare {
  struct promise_type {
    Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  std::coroutine_handle<promise_type> h;
};

Bare Forever() {
  while (true) co_await std::suspend_always{};
}

void BM_Frame(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    w.clock->Advance(1.0 / 60);
    w.runtime.RunFrame();
  }
}

void BM_Floor(benchmark::State& state) {
  std::vector<std::unique_ptr<Spinner>> owned;
  std::vector<Spinner*> comps;
  for (int64_t i = 0; i < state.range(0); ++i) {
    owned.push_back(std::make_unique<Spinner>());
    comps.push_back(owned.back().get());
  }
  std::vector<std::coroutine_handle<>> tasks;
  for (int64_t i = 0; i < state.range(1); ++i) tasks.push_back(Forever().h);
  for (auto _ : state) {
    for (Spinner* c : comps) Opaque(c)->Update();
    for (auto t : tasks) t.resume();
  }
  for (auto t : tasks) t.destroy();
}

}  // namespace

BENCHMARK(BM_Frame)->Args({2000, 100})->Args({8000, 800})->Repetitions(7);
BENCHMARK(BM_Floor)->Args({2000, 100})->Args({8000, 800})->Repetitions(7);

int main(int argc, char** argv) {
  return varko::bench::RunWithRatios(argc, argv,
                                     {{"BM_Frame/2000/100", "BM_Floor/2000/100", 5.0},
                                      {"BM_Frame/8000/800", "BM_Floor/8000/800", 5.0}});
}
