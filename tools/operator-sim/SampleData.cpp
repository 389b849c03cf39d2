/*
 * Supplies the simulator's sample content: users come from users.json, vehicles from
 * SampleCatalogue. Load builds a complete SampleData or returns nothing with a reason in *error,
 * so callers get no half-filled object. A vehicle keeps its page record as JSON, and Mileage and
 * Cell derive their results from that record on each call instead of storing them.
 */
#include "tools/operator-sim/SampleData.h"

#include "tools/operator-sim/SampleCatalogue.h"

#include <charconv>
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
  // With exceptions switched off, bad JSON comes back as a discarded value, which the next check
  // turns into an error text.
  auto json = nlohmann::ordered_json::parse(in, nullptr, false);
  if (json.is_discarded()) {
    *error = "not JSON: " + path.string();
    return std::nullopt;
  }
  return json;
}

}  // namespace

// The record holds the mileage as text. Parsing stops at the first non-digit, so "45000 km" gives
// 45000, and a missing or empty text leaves the initial 0.
int SampleVehicle::Mileage() const {
  const std::string text = details.value("quilometragem", "");
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// An ordered_json keeps insertion order, so the order of these assignments is the key order of the
// output. The record is read through a const reference, which cannot add a missing key, so details
// must hold each key read here. Model and brand change names on the way: "modelo" becomes
// "nome_modelo" and "marca" becomes "nome_marca".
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
  // A caller may pass null; the local string then takes the messages, so the code below can write
  // through error unchecked.
  if (error == nullptr) error = &ignored;
  auto users = ReadJson(folder / "users.json", error);
  if (!users) return std::nullopt;
  if (!users->contains("users") || !(*users)["users"].is_array()) {
    *error = "unexpected layout of the sample data in " + folder.string();
    return std::nullopt;
  }
  SampleData data;
  data._vehicles = SampleCatalogue::Generate();
  for (const auto& user : (*users)["users"]) data._users.push_back(user);
  return data;
}

// Scans the list in order and returns the first match, or null. The pointer refers into _vehicles
// and must not outlive that list.
const SampleVehicle* SampleData::FindVehicle(int id) const {
  for (const SampleVehicle& vehicle : _vehicles) {
    if (vehicle.Id() == id) return &vehicle;
  }
  return nullptr;
}

}  // namespace operator_sim
