#pragma once

#include "tools/operator-sim/OperatorSim.h"

#include <optional>
#include <string>
#include <vector>

namespace operator_sim {

struct ParsedOptions {
  SimConfig config;
  bool help = false;
};

// Reads the program's options; on an unknown or incomplete option returns nothing and says why.
std::optional<ParsedOptions> ParseOptions(const std::vector<std::string>& args, std::string* error);

// One line per option, for the usage text.
std::string OptionsUsage();

}  // namespace operator_sim
