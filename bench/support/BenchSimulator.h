#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tools/operator-sim/OperatorSim.h"

namespace varko::bench {

// The simulator on a free loopback port with its certificates in a temporary folder, shared by
// every benchmark of one program.
struct BenchSimulator {
  BenchSimulator() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varko-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir = pattern;
    operator_sim::SimConfig config;
    config.caPath = dir / "ca.pem";
    sim = std::make_unique<operator_sim::OperatorSim>(config);
    std::string error;
    started = sim->Start(&error);
  }
  ~BenchSimulator() {
    sim.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static BenchSimulator& Shared() {
    static BenchSimulator simulator;
    return simulator;
  }
  std::filesystem::path dir;
  std::unique_ptr<operator_sim::OperatorSim> sim;
  bool started = false;
};

}  // namespace varko::bench
