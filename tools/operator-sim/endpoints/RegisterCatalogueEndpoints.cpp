#include "tools/operator-sim/SampleCatalogue.h"
#include "tools/operator-sim/endpoints/Endpoints.h"

namespace operator_sim {

namespace {

using Json = nlohmann::ordered_json;

Json Value(const VocabularyEntry& entry) {
  Json v;
  v["id"] = entry.id;
  v["quantity"] = 0;
  v["nome"] = entry.name;
  v["garantia_pavento"] = false;
  v["garantia_premium_pavento"] = false;
  v["motor"] = entry.motor;
  v["active"] = false;
  return v;
}

SimReply Values(const std::vector<VocabularyEntry>& entries) {
  Json list = Json::array();
  for (const VocabularyEntry& e : entries) list.push_back(Value(e));
  Json reply;
  reply["values"] = std::move(list);
  return SimReply::Json(reply.dump());
}

// "pt_br" and "en_us" read the Brazilian names, "es_pe" the Peruvian ones.
const CountryVocabulary& ByLanguage(const SimRequest& request) {
  return SampleCatalogue::Vocabulary(request.Field("language") == "es_pe" ? "PE" : "BR");
}

// The country whose catalogue holds a version (Brazil first); none for an unknown id.
const CountryVocabulary* VersionCountry(int versionId, const VocabularyEntry** version = nullptr) {
  for (const char* country : {"BR", "PE"}) {
    const CountryVocabulary& v = SampleCatalogue::Vocabulary(country);
    for (const VocabularyEntry& e : v.versions)
      if (e.id == versionId) {
        if (version) *version = &e;
        return &v;
      }
  }
  return nullptr;
}

SimReply GetBrands(const ApiCall& call) { return Values(SampleCatalogue::Vocabulary(RequestCountry(call.request)).brands); }

// The models of a brand, then "other model" (id 1); without a country both catalogues count.
SimReply GetModels(const ApiCall& call) {
  auto brand = IntField(call.request, "brand_id");
  if (!brand) return SimReply::Status(400, "brand_id is required");
  std::vector<VocabularyEntry> models;
  std::vector<std::string> countries = {"BR", "PE"};
  if (call.request.Field("country")) countries = {RequestCountry(call.request)};
  for (const std::string& country : countries)
    for (const VocabularyEntry& m : SampleCatalogue::Vocabulary(country).models)
      if (m.parent == *brand) models.push_back(m);
  models.push_back({1, "Outro modelo", *brand, ""});
  return Values(models);
}

SimReply GetVersions(const ApiCall& call) {
  auto model = IntField(call.request, "model_id");
  if (!model) return SimReply::Status(400, "model_id is required");
  std::vector<VocabularyEntry> versions;
  for (const char* country : {"BR", "PE"})
    for (const VocabularyEntry& v : SampleCatalogue::Vocabulary(country).versions)
      if (v.parent == *model) versions.push_back(v);
  versions.push_back({1, "Outra versão", *model, ""});
  return Values(versions);
}

SimReply ForVersion(const ApiCall& call, std::vector<VocabularyEntry> CountryVocabulary::*list) {
  auto version = IntField(call.request, "version_id");
  const CountryVocabulary* country = version ? VersionCountry(*version) : nullptr;
  // "Other version" (id 1) offers the catalogue of the request's language.
  if (!country && version == 1) country = &ByLanguage(call.request);
  if (!country) return SimReply::Json(R"({"values": []})");
  return Values(country->*list);
}

SimReply GetMotor(const ApiCall& call) {
  auto version = IntField(call.request, "version_id");
  const VocabularyEntry* entry = nullptr;
  if (!version || !VersionCountry(*version, &entry) || !entry || entry->motor.empty()) return SimReply::Text("no-dot");
  return SimReply::Json(Json(entry->motor).dump());
}

SimReply GetColors(const ApiCall& call) { return Values(ByLanguage(call.request).colors); }

// The dimensions of a version, in millimetres, made from its id so they stay the same.
SimReply GetVersionSpecification(const ApiCall& call) {
  auto version = IntField(call.request, "version_id");
  if (!version || !VersionCountry(*version)) return SimReply::Text("false");
  const int v = *version;
  Json s;
  s["dimensoes_largura"] = 1700 + (v * 37) % 200;
  s["dimensoes_bitola_traseira"] = 1450 + (v * 13) % 120;
  s["dimensoes_comprimento"] = 3900 + (v * 53) % 900;
  s["dimensoes_altura"] = 1400 + (v * 29) % 350;
  s["dimensoes_distancia_entre_eixos"] = 2450 + (v * 17) % 400;
  s["tem_bitola_traseira"] = v % 3 != 0;
  return SimReply::Json(s.dump());
}

// The commission bands by price of a country: a fixed fee for cheap vehicles, a share above.
SimReply GetCommissions(const ApiCall& call) {
  const bool peru = RequestCountry(call.request) == "PE";
  Json values = Json::array();
  auto band = [&](int id, double commission, int value, bool fixed, int min, int max, bool isDefault) {
    values.push_back({{"id", id}, {"commission", commission}, {"commission_value", value}, {"fixed_value", fixed},
                      {"min_value", min}, {"max_value", max}, {"is_default", isDefault}});
  };
  if (peru) {
    band(11, 0.0, 900, true, 0, 30000, false);
    band(12, 3.5, 0, false, 30001, 1000000, true);
  } else {
    band(1, 0.0, 2500, true, 0, 50000, false);
    band(2, 5.0, 0, false, 50001, 150000, true);
    band(3, 4.0, 0, false, 150001, 5000000, false);
  }
  Json reply;
  reply["values"] = std::move(values);
  return SimReply::Json(reply.dump());
}

}  // namespace

void RegisterRegisterCatalogueEndpoints(EndpointRegistry& registry) {
  registry.Add("VehicleRegister/getBrands", GetBrands);
  registry.Add("VehicleRegister/getModels", GetModels);
  registry.Add("VehicleRegister/getVersions", GetVersions);
  registry.Add("VehicleRegister/getFuels", [](const ApiCall& c) { return ForVersion(c, &CountryVocabulary::fuels); });
  registry.Add("VehicleRegister/getGearboxes",
               [](const ApiCall& c) { return ForVersion(c, &CountryVocabulary::gearboxes); });
  registry.Add("VehicleRegister/getMotor", GetMotor);
  registry.Add("VehicleRegister/getColors", GetColors);
  registry.Add("VehicleRegister/getVersionSpecification", GetVersionSpecification);
  registry.Add("VehicleRegister/getCommissions", GetCommissions);
}

}  // namespace operator_sim
