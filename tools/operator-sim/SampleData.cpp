#include "tools/operator-sim/SampleData.h"

#include <fstream>

namespace operator_sim {

namespace {

std::optional<nlohmann::ordered_json> ReadJson(const std::filesystem::path& path,
                                               std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path.string();
    return std::nullopt;
  }
  auto json = nlohmann::ordered_json::parse(in, nullptr, false);
  if (json.is_discarded()) {
    *error = "not JSON: " + path.string();
    return std::nullopt;
  }
  return json;
}

}  // namespace

nlohmann::ordered_json SampleVehicle::Cell(bool isFavorite) const {
  const auto& d = details;
  nlohmann::ordered_json cell;
  cell["id"] = d["id"];
  cell["cliente_id"] = d["cliente_id"];
  cell["situacao_id"] = d["situacao_id"];
  cell["ano_fabricacao"] = d["ano_fabricacao"];
  cell["ano_modelo"] = d["ano_modelo"];
  cell["versao_id"] = versionId;
  cell["quilometragem"] = d["quilometragem"];
  cell["valor"] = d["valor"];
  cell["valor_fipe"] = fipePrice;
  cell["garantia_varko"] = d["garantia_varko"];
  cell["garantia"] = d["garantia"];
  cell["inspecionado"] = d["inspecionado"];
  cell["motor"] = d["motor"];
  cell["endereco_veiculo"] = d["endereco_veiculo"];
  cell["nome_modelo"] = d["modelo"];
  cell["nome_marca"] = d["marca"];
  cell["versao"] = d["versao"];
  cell["nome_versao"] = d["nome_versao"];
  cell["cambio"] = d["cambio"];
  cell["galeria"] = d["galeria"];
  cell["isFavorite"] = isFavorite;
  cell["imageLink"] = "";
  return cell;
}

std::optional<SampleData> SampleData::Load(const std::filesystem::path& folder,
                                           std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  auto vehicles = ReadJson(folder / "vehicles.json", error);
  auto users = ReadJson(folder / "users.json", error);
  if (!vehicles || !users) return std::nullopt;
  if (!vehicles->is_array() || !users->contains("users") || !(*users)["users"].is_array()) {
    *error = "unexpected layout of the sample data in " + folder.string();
    return std::nullopt;
  }
  SampleData data;
  for (const auto& entry : *vehicles) {
    if (!entry.is_object() || !entry.contains("details") || !entry["details"].is_object()) {
      *error = "a vehicle without details in " + folder.string();
      return std::nullopt;
    }
    SampleVehicle vehicle;
    vehicle.country = entry.value("country", "BR");
    vehicle.versionId = entry.value("versao_id", 0);
    vehicle.fipePrice = entry.value("valor_fipe", 0);
    vehicle.details = entry["details"];
    data._vehicles.push_back(std::move(vehicle));
  }
  for (const auto& user : (*users)["users"]) data._users.push_back(user);
  return data;
}

const SampleVehicle* SampleData::FindVehicle(int id) const {
  for (const SampleVehicle& vehicle : _vehicles) {
    if (vehicle.Id() == id) return &vehicle;
  }
  return nullptr;
}

}  // namespace operator_sim
