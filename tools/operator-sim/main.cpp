/*
 * Runs the simulator as a command-line process: it parses the options, starts the server, reports
 * its port and then sleeps in main until a stop signal arrives.
 */
#include "tools/operator-sim/OperatorSim.h"
#include "tools/operator-sim/SimOptions.h"

#include <csignal>
#include <cstdio>
#include <iostream>

// Serves until SIGTERM or SIGINT; the first stdout line is "listening <port>".
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = operator_sim::ParseOptions(args, &error);
  if (!options || options->help) {
    if (!options) std::cerr << "operator-sim: " << error << "\n";
    (options ? std::cout : std::cerr) << "usage: operator-sim [options]\n"
                                      << operator_sim::OptionsUsage();
    // Asking for help is a success and exits with 0, bad options exit with 2, and a failed start
    // exits with 1.
    return options ? 0 : 2;
  }

  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Blocked before any thread starts, so only the wait below receives them.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  operator_sim::OperatorSim sim(options->config);
  if (!sim.Start(&error)) {
    std::cerr << "operator-sim: " << error << "\n";
    return 1;
  }
  // std::endl flushes, so a process reading this through a pipe gets the port at once.
  std::cout << "listening " << sim.Port() << std::endl;
  std::cerr << "operator-sim: CA " << sim.CaPath().string() << "\n";
  if (!sim.CameraAddress().empty()) std::cerr << "operator-sim: spherical camera " << sim.CameraAddress() << "\n";

  int signal = 0;
  sigwait(&stopSignals, &signal);
  sim.Stop();
  return 0;
}
