#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace operator_sim {

struct SampleVehicle;

// One selectable value of a search category: its id and its name in the country's language.
struct VocabularyEntry {
  int id = 0;
  std::string name;
  int parent = 0;  // the brand of a model, the model of a version; 0 elsewhere
  std::string motor;  // versions only
};

// What the search offers in one country: the values of every list category, in display order.
struct CountryVocabulary {
  std::vector<VocabularyEntry> brands, models, versions, colors, fuels, gearboxes, yesNo;
  std::vector<VocabularyEntry> security, technology, comfort;
};

// The sample vehicles and the search vocabulary, generated from a fixed seed so every run serves
// the same catalogue: 64 Brazilian vehicles (ids 1001-1064) and 64 Peruvian ones (2001-2064).
class SampleCatalogue {
 public:
  static constexpr int VEHICLES_PER_COUNTRY = 64;
  static constexpr int FIRST_BR_ID = 1001;
  static constexpr int FIRST_PE_ID = 2001;
  static constexpr int YES = 1;
  static constexpr int NO = 2;

  static const CountryVocabulary& Vocabulary(const std::string& country);
  static std::vector<SampleVehicle> Generate();
};

}  // namespace operator_sim
