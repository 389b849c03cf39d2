#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"

using namespace varko;

namespace {

class Spinner : public Component {
 protected:
  void Update() override { ++ticks; }

 public:
  long ticks = 0;
};

struct World {
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  SimulatedDevice device;
  Runtime runtime{clock, device, "."};
  explicit World(int objects, int tasks) {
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

void BM_EmptyFrame(benchmark::State& state) {
  World w(0, 0);
  for (auto _ : state) {
    w.clock->Advance(1.0 / 60);
    w.runtime.RunFrame();
  }
}

void BM_Frame2000Objects100Tasks(benchmark::State& state) {
  World w(2000, 100);
  for (auto _ : state) {
    w.clock->Advance(1.0 / 60);
    w.runtime.RunFrame();
  }
}

}  // namespace

BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_Frame2000Objects100Tasks);

int main(int argc, char** argv) {
  return varko::bench::RunWithRatios(argc, argv, {{"BM_Frame2000Objects100Tasks", "BM_EmptyFrame"}});
}
