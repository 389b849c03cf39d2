#include <chrono>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "core/model/DatabaseModel.h"

namespace {

using namespace DatabaseModel;
using Clock = std::chrono::steady_clock;

std::string VehiclesListText() {
  VehiclesList list;
  for (int i = 0; i < 20; ++i) {
    VehicleCellDetails cell;
    cell.id = 1000 + i;
    cell.ano_fabricacao = 2018;
    cell.ano_modelo = 2019;
    cell.quilometragem = "45000";
    cell.valor = 58900 + i;
    cell.valor_fipe = 61000;
    cell.garantia_varko = true;
    cell.motor = "1.0 Flex";
    cell.endereco_veiculo = "Av. Paulista, 1000 - São Paulo";
    cell.nome_modelo = "Onix";
    cell.nome_marca = "Chevrolet";
    cell.versao = "LT 1.0 Turbo";
    cell.cambio = "Automático";
    cell.galeria = {"c1.jpg", "c2.jpg", "c3.jpg", "c4.jpg", "c5.jpg", "c6.jpg"};
    list.results.push_back(cell);
  }
  return ToJson(list);
}

std::string VehicleDetailsText() {
  VehicleDetails details;
  details.id = 4321;
  details.exibir_site = true;
  details.cavalos_potencia = "116";
  details.quilometragem = "45000";
  details.valor = 58900;
  details.data_inspecao = "2024-03-05";
  details.motor = "1.0 Turbo Flex";
  details.versao = "LT 1.0 Turbo";
  details.modelo = "Onix";
  details.marca = "Chevrolet";
  details.informacao_veiculo = "<p>Único dono, revisões em concessionária.</p>";
  details.deeplink = "https://link.example.test/v/4321";
  details.externo_360_pasta = "ext1";
  details.interno_360_imagem = "pano.jpg";
  details.galeria = std::vector<std::string>{};
  details.externo_360_imagens = std::vector<std::string>{};
  for (int i = 0; i < 20; ++i) details.galeria->push_back("g" + std::to_string(i) + ".jpg");
  for (int i = 0; i < 36; ++i) details.externo_360_imagens->push_back("e" + std::to_string(i) + ".jpg");
  details.GenerateGalleryLinks(1920);
  details.Generate360Links(1920);
  for (int i = 0; i < 8; ++i) {
    VehicleFlaw flaw;
    flaw.x = 10.5f + static_cast<float>(i);
    flaw.y = 33.3f;
    flaw.texto = "Risco na porta";
    flaw.imagem_avaria = "f" + std::to_string(i) + ".jpg";
    details.avarias.push_back(flaw);
  }
  for (auto* list : {&details.security, &details.comfort, &details.technology}) {
    for (int i = 0; i < 8; ++i) list->values.push_back({i, "Item " + std::to_string(i)});
  }
  details.inspection.id = 9;
  details.inspection.pneus.pneu_step = 90;
  return ToJson(details);
}

// Each iteration parses and writes the same text twice: plainly with nlohmann, and through the
// record mapping; the reported time is the mapping's, with the plain time and the ratio as counters.
template <class T>
void MappingAgainstPlain(benchmark::State& state, const std::string& text) {
  double plainSeconds = 0.0;
  double mappingSeconds = 0.0;
  for (auto _ : state) {
    const auto plainStart = Clock::now();
    const auto parsed = nlohmann::json::parse(text);
    auto plainOut = parsed.dump();
    benchmark::DoNotOptimize(plainOut);
    const auto mappingStart = Clock::now();
    const auto record = FromJson<T>(text);
    auto mappingOut = ToJson(*record);
    benchmark::DoNotOptimize(mappingOut);
    const auto end = Clock::now();
    const double plain = std::chrono::duration<double>(mappingStart - plainStart).count();
    const double mapping = std::chrono::duration<double>(end - mappingStart).count();
    plainSeconds += plain;
    mappingSeconds += mapping;
    state.SetIterationTime(mapping);
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["plain_us"] = plainSeconds / iterations * 1e6;
  state.counters["mapping_us"] = mappingSeconds / iterations * 1e6;
  state.counters["ratio_mapping_to_plain"] = plainSeconds > 0 ? mappingSeconds / plainSeconds : 0.0;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_VehiclesList20(benchmark::State& state) {
  static const std::string text = VehiclesListText();
  MappingAgainstPlain<VehiclesList>(state, text);
}

void BM_VehicleDetailsFull(benchmark::State& state) {
  static const std::string text = VehicleDetailsText();
  MappingAgainstPlain<VehicleDetails>(state, text);
}

BENCHMARK(BM_VehiclesList20)->UseManualTime();
BENCHMARK(BM_VehicleDetailsFull)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
