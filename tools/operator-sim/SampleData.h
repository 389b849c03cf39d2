#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace operator_sim {

// One listed vehicle: its page record and the list-entry fields that the page record lacks.
struct SampleVehicle {
  std::string country;  // "BR" or "PE"
  int versionId = 0;
  int fipePrice = 0;  // 0: no reference price
  std::string plate;
  bool singleOwner = false;
  bool armored = false;
  bool ipvaPaid = false;  // the yearly vehicle tax is paid (Brazil only)
  nlohmann::ordered_json details;  // the vehicle page record, every key in record order

  int Id() const { return details.value("id", 0); }
  int Price() const { return details.value("valor", 0); }
  int Mileage() const;
  // Offered to buyers (the site flag); a hidden vehicle's page still opens by id.
  bool Listed() const { return details.value("exibir_site", false); }
  // The list-entry record of this vehicle.
  nlohmann::ordered_json Cell(bool isFavorite) const;
};

// The sample users, read once from data/users.json, and the generated vehicle catalogue.
class SampleData {
 public:
  static std::optional<SampleData> Load(const std::filesystem::path& folder, std::string* error);

  const std::vector<SampleVehicle>& Vehicles() const { return _vehicles; }
  const SampleVehicle* FindVehicle(int id) const;
  // User records as the data file holds them (with their development passwords).
  const std::vector<nlohmann::ordered_json>& Users() const { return _users; }

 private:
  std::vector<SampleVehicle> _vehicles;
  std::vector<nlohmann::ordered_json> _users;
};

}  // namespace operator_sim
