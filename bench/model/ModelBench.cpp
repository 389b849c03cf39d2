/*
 * Fills two records, serialises them once with ToJson, and times nlohmann and the record mapping
 * on the resulting text, for reading and for writing. Because the input comes from the mapping
 * itself, both sides work on text in exactly the form the mapping produces. The thin wrappers near
 * the end tie each measurement to one text and give it the name by which main pairs it.
 */
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench/support/RatioReporter.h"
#include "core/model/DatabaseModel.h"

namespace {

using namespace DatabaseModel;

// Only the id and the price differ between cells: ids run from 1000 to 1019 and prices from 58900
// to 58919. The accented strings put multi-byte UTF-8 in the text.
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
  // Both lists need a vector before the loops below push into them through the arrow; without
  // these assignments there would be nothing to append to.
  details.galeria = std::vector<std::string>{};
  details.externo_360_imagens = std::vector<std::string>{};
  for (int i = 0; i < 20; ++i) details.galeria->push_back("g" + std::to_string(i) + ".jpg");
  for (int i = 0; i < 36; ++i) details.externo_360_imagens->push_back("e" + std::to_string(i) + ".jpg");
  // Called once the galleries hold their 20 and 36 names; any earlier, the record would still have
  // empty lists at this point.
  details.GenerateGalleryLinks("img.bench.test", 1920);
  details.Generate360Links("img.bench.test", 1920);
  // The flaws differ in x, from 10.5 to 17.5, and in picture name; y stays at 33.3.
  for (int i = 0; i < 8; ++i) {
    VehicleFlaw flaw;
    flaw.x = 10.5f + static_cast<float>(i);
    flaw.y = 33.3f;
    flaw.texto = "Risco na porta";
    flaw.imagem_avaria = "f" + std::to_string(i) + ".jpg";
    details.avarias.push_back(flaw);
  }
  // Looping over pointers fills the record's own three lists rather than copies: 8 items each, 24
  // in all, with ids 0 to 7 repeated in each list.
  for (auto* list : {&details.security, &details.comfort, &details.technology}) {
    for (int i = 0; i < 8; ++i) list->values.push_back({i, "Item " + std::to_string(i)});
  }
  details.inspection.id = 9;
  details.inspection.pneus.pneu_step = 90;
  return ToJson(details);
}

// The static is built on the first call and lives until the program ends, so the returned
// reference stays valid and later runs reuse the same text.
const std::string& ListText() {
  static const std::string text = VehiclesListText();
  return text;
}
const std::string& PageText() {
  static const std::string text = VehicleDetailsText();
  return text;
}

// Reading: the plain side parses the text into nlohmann's tree and frees it; the mapping reads
// the same text into the record and frees that.
void PlainParse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    // Declared inside the loop, so the tree's destruction falls within the timed iteration.
    auto parsed = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(parsed);
  }
  // Iterations times input size gives the throughput: 1000 passes over a 6000-byte text count as
  // 6,000,000 bytes. The casts keep the product in signed 64 bits.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

// T appears in no parameter, so callers must name the record type explicitly.
template <class T>
void MappingRead(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto record = FromJson<T>(text);
    if (!record) state.SkipWithError("the text did not read");
    benchmark::DoNotOptimize(record);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

// Writing: nlohmann's compact dump of the parsed text against the record written to text.
void PlainDump(benchmark::State& state, const std::string& text) {
  // Parsed ahead of the loop, so that only the dump is timed.
  const auto parsed = nlohmann::json::parse(text);
  for (auto _ : state) {
    auto out = parsed.dump();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

template <class T>
void MappingWrite(benchmark::State& state, const std::string& text) {
  const auto record = FromJson<T>(text);
  // Checked before the loop because the loop dereferences the record on each pass; an empty result
  // ends the run with an error instead.
  if (!record) {
    state.SkipWithError("the text did not read");
    return;
  }
  for (auto _ : state) {
    auto out = ToJson(*record);
    benchmark::DoNotOptimize(out);
  }
  // Counts the input text, not the output, so both writing benchmarks report against the same
  // number of bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

// The text is an argument, so it is built before the callee's timing loop starts, even on the
// first run.
void ListPlainParse(benchmark::State& state) { PlainParse(state, ListText()); }
void ListMappingRead(benchmark::State& state) { MappingRead<VehiclesList>(state, ListText()); }
void ListPlainDump(benchmark::State& state) { PlainDump(state, ListText()); }
void ListMappingWrite(benchmark::State& state) { MappingWrite<VehiclesList>(state, ListText()); }
void PagePlainParse(benchmark::State& state) { PlainParse(state, PageText()); }
void PageMappingRead(benchmark::State& state) { MappingRead<VehicleDetails>(state, PageText()); }
void PagePlainDump(benchmark::State& state) { PlainDump(state, PageText()); }
void PageMappingWrite(benchmark::State& state) { MappingWrite<VehicleDetails>(state, PageText()); }

BENCHMARK(ListPlainParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListMappingRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListPlainDump)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListMappingWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(PagePlainParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(PageMappingRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(PagePlainDump)->Unit(benchmark::kMicrosecond);
BENCHMARK(PageMappingWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

// A list of 20 vehicles and a full vehicle page, each read and written through the record
// mapping against nlohmann doing the same to the same text.
int main(int argc, char** argv) {
  // Each entry names the measured benchmark, its baseline and the highest ratio: against a
  // baseline of 100 us, 115 us is within 1.2 and 130 us is not. Renaming a wrapper means renaming
  // it here too.
  return varko::bench::RunWithRatios(argc, argv,
                                     {{"ListMappingRead", "ListPlainParse", 1.2},
                                      {"ListMappingWrite", "ListPlainDump", 1.2},
                                      {"PageMappingRead", "PagePlainParse", 1.2},
                                      {"PageMappingWrite", "PagePlainDump", 1.2}});
}
