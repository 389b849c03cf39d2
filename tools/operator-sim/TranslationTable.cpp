/*
 * Merges two CSV files line by line: the built-in table sets the order and the keys, and an
 * override replaces a whole row. Rows are matched by the text before their first comma, and an
 * override with an unknown key is ignored.
 */
#include "tools/operator-sim/TranslationTable.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/operator-sim/OperatorSim.h"

namespace operator_sim {

namespace {

// Skips empty lines and strips a trailing CR, so files with either line ending match.
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// A line without a comma is its own key, since substr then takes everything.
std::string KeyOf(const std::string& line) { return line.substr(0, line.find(',')); }

}  // namespace

std::filesystem::path DefaultBuiltInTableFile() {
  std::filesystem::path root = DefaultAppConfig().parent_path().parent_path();
  std::ifstream in(DefaultAppConfig());
  // A missing or malformed config gives a discarded value instead of throwing, and the default
  // path stays.
  nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
  std::string table = "assets/VarkoAppTranslate.csv";
  if (config.is_object() && config.contains("assets") && config["assets"].is_object() &&
      config["assets"].value("translationTable", std::string()).size() > 0) {
    table = config["assets"]["translationTable"].get<std::string>();
  }
  return std::filesystem::path(table).is_absolute() ? std::filesystem::path(table) : root / table;
}

std::optional<std::string> BuildTranslationTable(const std::filesystem::path& builtIn,
                                                 const std::filesystem::path& overrides) {
  std::optional<std::vector<std::string>> rows = ReadLines(builtIn);
  if (!rows || rows->empty()) return std::nullopt;
  std::map<std::string, std::string> replaced;
  if (std::optional<std::vector<std::string>> own = ReadLines(overrides)) {
    // Starts after the header; of two rows with one key the later wins.
    for (size_t i = 1; i < own->size(); ++i) replaced[KeyOf((*own)[i])] = (*own)[i];
  }
  std::string table;
  for (size_t i = 0; i < rows->size(); ++i) {
    auto found = i == 0 ? replaced.end() : replaced.find(KeyOf((*rows)[i]));
    table.append(found == replaced.end() ? (*rows)[i] : found->second).append("\n");
  }
  return table;
}

}  // namespace operator_sim
