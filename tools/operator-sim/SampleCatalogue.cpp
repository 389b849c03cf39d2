/*
 * Builds made-up vehicle listings for Brazil and Peru from a fixed seed, so repeated calls give
 * the same list. Each country has a profile, built once, that holds its vocabulary, versions,
 * units and texts. For every index the code picks a version row by stride, draws other values from
 * a random sequence and writes the details as ordered JSON. Certain indexes are reserved for edge
 * cases such as a free-text version or malformed markup. All draws of a country share one
 * sequence, so adding, removing or moving a draw changes what is drawn after it.
 */
#include "tools/operator-sim/SampleCatalogue.h"

#include "tools/operator-sim/SampleData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace operator_sim {

namespace {

using Json = nlohmann::ordered_json;

constexpr uint64_t SEED = 0x5EED2026ULL;
// Model years end one year before this and inspection dates fall within it. Brazil's entity text
// spells out 2026 itself and does not follow.
constexpr int CURRENT_YEAR = 2026;
// Takes the place of a vocabulary id, and lies outside the version ranges that start at 5001 and
// 6001.
constexpr int FREE_TEXT_VERSION = 1;

// A small deterministic generator (splitmix64), so the catalogue never depends on the library.
class Random {
 public:
  explicit Random(uint64_t seed) : _state(seed) {}
  uint64_t Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Both ends are included: Between(2015, 2025) takes the remainder by 11 and adds 2015. high must
  // not be below low, since high = low - 1 would divide by zero.
  int Between(int low, int high) { return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1)); }
  // Between gives 1 to 100, so Chance(40) holds for 1 to 40. It uses up one draw whatever the
  // answer.
  bool Chance(int percent) { return Between(1, 100) <= percent; }

 private:
  uint64_t _state;
};

// One row of a country's version table. model, fuel and gearbox are vocabulary ids of the same
// country. basePrice is the starting price of a one-year-old vehicle before mileage, and power is
// text because the details carry it that way.
struct VersionSpec {
  int model;
  const char* name;
  const char* motor;
  const char* power;
  int basePrice;
  int fuel;
  int gearbox;
};

struct Unit {
  int id;
  const char* address;
};

// Holds what differs between the countries. versions and vocabulary.versions run in parallel, so
// position n in one describes the same version as position n in the other; AddVersions sets that
// up.
struct CountrySpec {
  std::string country;
  int firstId;
  CountryVocabulary vocabulary;
  std::vector<VersionSpec> versions;
  std::vector<Unit> units;
  std::vector<int> owners;
  int hiddenOwner;
  std::vector<std::string> flawTexts;
  std::string usualInfo;
  std::string entityInfo;
  std::string brokenInfo;
  std::string otherVersionName;
  std::string passNote;
  std::string failNote;
};

// For plain lists without a parent: the last two values stay 0 and empty.
std::vector<VocabularyEntry> Entries(std::initializer_list<std::pair<int, const char*>> list) {
  std::vector<VocabularyEntry> entries;
  for (const auto& [id, name] : list) entries.push_back({id, name, 0, ""});
  return entries;
}

// The tuple reads id, brand, name, while the entry takes the name before the brand. The brand
// becomes the parent, which MakeVehicle follows to find the brand's name.
std::vector<VocabularyEntry> Models(std::initializer_list<std::tuple<int, int, const char*>> list) {
  std::vector<VocabularyEntry> entries;
  for (const auto& [id, brand, name] : list) entries.push_back({id, name, brand, ""});
  return entries;
}

// Versions get ids in order from firstId; their vocabulary entries name the model as parent.
void AddVersions(CountrySpec& profile, int firstId) {
  // Needs profile.versions filled and vocabulary.versions still empty, or the two lists would not
  // line up by position. Starting from 5001, the third row gets 5003.
  int id = firstId;
  for (const VersionSpec& version : profile.versions) {
    profile.vocabulary.versions.push_back({id++, version.name, version.model, version.motor});
  }
}

CountrySpec Brazil() {
  CountrySpec s;
  s.country = "BR";
  s.firstId = SampleCatalogue::FIRST_BR_ID;
  auto& v = s.vocabulary;
  v.brands = Entries({{1, "Volkswagen"}, {2, "Chevrolet"}, {3, "Fiat"}, {4, "Toyota"}, {5, "Hyundai"},
                      {6, "Honda"}, {7, "Jeep"}, {8, "Renault"}});
  v.models = Models({{101, 1, "Polo"}, {102, 1, "T-Cross"}, {103, 1, "Nivus"}, {104, 1, "Virtus"},
                     {201, 2, "Onix"}, {202, 2, "Tracker"}, {203, 2, "S10"}, {301, 3, "Argo"},
                     {302, 3, "Toro"}, {303, 3, "Pulse"}, {304, 3, "Strada"}, {401, 4, "Corolla"},
                     {402, 4, "Hilux"}, {403, 4, "Yaris"}, {501, 5, "HB20"}, {502, 5, "Creta"},
                     {601, 6, "Civic"}, {602, 6, "HR-V"}, {603, 6, "City"}, {701, 7, "Compass"},
                     {702, 7, "Renegade"}, {801, 8, "Kwid"}, {802, 8, "Duster"}});
  v.colors = Entries({{1, "Branco"}, {2, "Preto"}, {3, "Prata"}, {4, "Cinza"}, {5, "Vermelho"},
                      {6, "Azul"}, {7, "Marrom"}});
  v.fuels = Entries({{1, "Flex"}, {2, "Gasolina"}, {3, "Diesel"}, {4, "Híbrido"}, {5, "Elétrico"}});
  v.gearboxes = Entries({{1, "Manual"}, {2, "Automático"}, {3, "CVT"}, {4, "Automatizado"}});
  v.yesNo = Entries({{SampleCatalogue::YES, "Sim"}, {SampleCatalogue::NO, "Não"}});
  v.security = Entries({{1, "Airbag frontal"}, {2, "Airbags laterais"}, {3, "Controle de estabilidade"},
                        {4, "Câmera de ré"}, {5, "Sensor de estacionamento"}, {6, "Freios ABS"},
                        {7, "Alerta de ponto cego"}});
  v.comfort = Entries({{1, "Ar-condicionado digital"}, {2, "Direção elétrica"}, {3, "Bancos em couro"},
                       {4, "Teto solar"}, {5, "Vidros elétricos"}, {6, "Piloto automático"}});
  v.technology = Entries({{1, "Central multimídia"}, {2, "Android Auto e Apple CarPlay"},
                          {3, "Partida por botão"}, {4, "Carregador por indução"}, {5, "Painel digital"},
                          {6, "GPS integrado"}});
  // Columns follow VersionSpec: the first row is a Polo at 112000 with fuel 1 (Flex) and gearbox 2
  // (Automático). Row order decides both the version id and which vehicles use the row, so
  // inserting one in the middle renumbers those after it.
  s.versions = {
      {101, "Highline 200 TSI", "1.0 TSI", "128", 112000, 1, 2},
      {102, "Comfortline 200 TSI", "1.0 TSI", "128", 136000, 1, 2},
      {201, "LT 1.0 Turbo", "1.0 Turbo", "116", 94000, 1, 2},
      {301, "Drive 1.3", "1.3 Firefly", "107", 84000, 1, 1},
      {401, "XEi 2.0", "2.0 Dynamic Force", "177", 152000, 1, 3},
      {501, "Platinum 1.0 TGDI", "1.0 TGDI", "120", 104000, 1, 2},
      {601, "Touring 1.5 Turbo", "1.5 Turbo", "173", 182000, 2, 3},
      {701, "Longitude T270", "1.3 T270", "185", 168000, 1, 2},
      {801, "Zen 1.0", "1.0 SCe", "71", 64000, 1, 1},
      {103, "Highline 200 TSI", "1.0 TSI", "128", 131000, 1, 2},
      {202, "Premier 1.2 Turbo", "1.2 Turbo", "133", 158000, 1, 2},
      {302, "Volcano 2.0 Diesel 4x4", "2.0 Multijet", "170", 192000, 3, 2},
      {402, "SRX 2.8 4x4", "2.8 Turbodiesel", "204", 286000, 3, 2},
      {502, "Ultimate 2.0", "2.0 Smartstream", "167", 161000, 1, 2},
      {602, "EXL 1.5", "1.5 i-VTEC", "126", 149000, 1, 3},
      {702, "Sport T270", "1.3 T270", "185", 121000, 1, 2},
      {802, "Iconic 1.3 Turbo", "1.3 TCe", "170", 126000, 1, 3},
      {104, "Exclusive 250 TSI", "1.4 TSI", "150", 139000, 1, 2},
      {203, "LTZ 2.8 Diesel 4x4", "2.8 Duramax", "207", 262000, 3, 2},
      {303, "Impetus 1.0 Turbo", "1.0 T200", "130", 124000, 1, 3},
      {304, "Freedom 1.3 Cabine Dupla", "1.3 Firefly", "107", 104000, 1, 1},
      {403, "XL 1.5", "1.5 Dual VVT-i", "110", 93000, 1, 3},
      {401, "Altis Hybrid 1.8", "1.8 Híbrido", "122", 191000, 4, 3},
      {501, "Sense 1.0", "1.0 Kappa", "80", 74000, 1, 1},
      {603, "EXL 1.5 Hatch", "1.5 i-VTEC", "126", 116000, 1, 3},
      {701, "Série S 2.0 Diesel 4x4", "2.0 Multijet", "170", 219000, 3, 2},
      {201, "Premier 1.0 Turbo", "1.0 Turbo", "116", 106000, 1, 2},
      {301, "Trekking 1.3 Automatizado", "1.3 Firefly", "107", 92000, 1, 4},
  };
  // Must come after the table is filled; its 28 rows take 5001 to 5028.
  AddVersions(s, 5001);
  s.units = {{1, "Av. das Nações Unidas, 12901 - São Paulo, SP"},
             {2, "Rua Voluntários da Pátria, 400 - Rio de Janeiro, RJ"},
             {3, "Av. do Contorno, 6061 - Belo Horizonte, MG"},
             {4, "Av. Sete de Setembro, 2775 - Curitiba, PR"},
             {5, "Av. Ipiranga, 6681 - Porto Alegre, RS"},
             {6, "SIA Trecho 3, Lote 625 - Brasília, DF"}};
  s.owners = {1, 2, 4};
  // Left out of owners, so this owner gets only the vehicle at index 5.
  s.hiddenOwner = 3;
  s.flawTexts = {"Risco na porta dianteira esquerda", "Amassado leve no para-choque traseiro",
                 "Desgaste no banco do motorista", "Trinca no farol direito", "Arranhão na roda dianteira"};
  s.usualInfo = "<p>Veículo revisado na concessionária, manual e chave reserva.</p>";
  // Mixes named, decimal and hexadecimal character references. The escaped angle brackets around
  // "especiais" stand for text, not for a tag.
  s.entityInfo =
      "<p>Oferta <b>imperdível</b> &amp; revisada:</p><ul><li>IPVA 2026 pago</li>"
      "<li>Pneus novos &ndash; 4 unidades</li></ul><p>Consulte &quot;condições&quot; &lt;especiais&gt; "
      "na loja&nbsp;&#8212; &eacute; &ccedil; &#x263A;</p>";
  // Leaves p, b, i and div open, holds script and style elements, and ends with a bare ampersand
  // and less-than sign, so it exercises a reader's handling of bad markup. Tidying it would lose
  // that case.
  s.brokenInfo =
      "<p>Carro <b>impecável<script>alert('x')</script> <i>sem detalhes</p><div><p>Aceita troca"
      "<style>p{color:red}</style> & financiamento < 48x";
  s.otherVersionName = "GTS 1.4 TSI (importado)";
  s.passNote = "Conferido pelo inspetor";
  s.failNote = "Reparo identificado";
  return s;
}

CountrySpec Peru() {
  CountrySpec s;
  s.country = "PE";
  s.firstId = SampleCatalogue::FIRST_PE_ID;
  auto& v = s.vocabulary;
  // Toyota, Hyundai and Chevrolet have the same ids as in Brazil, but model ids do not carry over:
  // Corolla is 401 there and 1402 here.
  v.brands = Entries({{4, "Toyota"}, {11, "Kia"}, {5, "Hyundai"}, {9, "Nissan"}, {12, "Suzuki"},
                      {13, "Mitsubishi"}, {14, "Mazda"}, {2, "Chevrolet"}});
  v.models = Models({{1401, 4, "Yaris"}, {1402, 4, "Corolla"}, {1403, 4, "RAV4"}, {1404, 4, "Hilux"},
                     {1101, 11, "Rio"}, {1102, 11, "Sportage"}, {1103, 11, "Picanto"},
                     {1501, 5, "Accent"}, {1502, 5, "Tucson"}, {1503, 5, "Creta"},
                     {1901, 9, "Sentra"}, {1902, 9, "Frontier"}, {1903, 9, "Kicks"},
                     {1201, 12, "Swift"}, {1202, 12, "Vitara"}, {1301, 13, "L200"},
                     {1302, 13, "Outlander"}, {1601, 14, "CX-5"}, {1602, 14, "Mazda3"},
                     {1701, 2, "Groove"}});
  v.colors = Entries({{1, "Blanco"}, {2, "Negro"}, {3, "Plata"}, {4, "Gris"}, {5, "Rojo"}, {6, "Azul"},
                      {7, "Marrón"}});
  // Ids 6 and 7 must stay, since MakeVehicle turns some petrol vehicles into them and then looks
  // up their names.
  v.fuels = Entries({{2, "Gasolina"}, {3, "Diésel"}, {4, "Híbrido"}, {6, "GLP"}, {7, "GNV"}});
  v.gearboxes = Entries({{1, "Mecánica"}, {2, "Automática"}, {3, "CVT"}});
  v.yesNo = Entries({{SampleCatalogue::YES, "Sí"}, {SampleCatalogue::NO, "No"}});
  v.security = Entries({{1, "Airbag frontal"}, {2, "Airbags laterales"}, {3, "Control de estabilidad"},
                        {4, "Cámara de retroceso"}, {5, "Sensor de estacionamiento"}, {6, "Frenos ABS"},
                        {7, "Alerta de punto ciego"}});
  v.comfort = Entries({{1, "Aire acondicionado digital"}, {2, "Dirección eléctrica"}, {3, "Asientos de cuero"},
                       {4, "Techo solar"}, {5, "Lunas eléctricas"}, {6, "Control crucero"}});
  v.technology = Entries({{1, "Pantalla multimedia"}, {2, "Android Auto y Apple CarPlay"},
                          {3, "Encendido por botón"}, {4, "Cargador inalámbrico"}, {5, "Tablero digital"},
                          {6, "GPS integrado"}});
  // The row count must not become a multiple of 3, the stride in MakeVehicle. With 20 rows, 20
  // vehicles reach every row; with 21, index * 3 % 21 would reach only 7 of them.
  s.versions = {
      {1401, "XLI 1.5", "1.5 Dual VVT-i", "106", 62000, 2, 1},
      {1101, "EX 1.4", "1.4 MPI", "99", 56000, 2, 1},
      {1501, "GL 1.4", "1.4 Kappa", "99", 51000, 2, 1},
      {1901, "Advance 2.0 CVT", "2.0 MR20", "145", 86000, 2, 3},
      {1201, "GLX 1.2", "1.2 Dualjet", "82", 52000, 2, 1},
      {1301, "Katana 2.4 4x4", "2.4 MIVEC Diésel", "181", 131000, 3, 2},
      {1601, "Touring 2.5", "2.5 Skyactiv-G", "187", 116000, 2, 2},
      {1701, "LT 1.5 CVT", "1.5 DOHC", "107", 61000, 2, 3},
      {1402, "XEI 2.0 CVT", "2.0 Dynamic Force", "168", 96000, 2, 3},
      {1102, "LX 2.0", "2.0 MPI", "154", 104000, 2, 2},
      {1502, "GLS 2.0", "2.0 Nu", "154", 109000, 2, 2},
      {1902, "LE 2.5 4x4", "2.5 YD25 Diésel", "190", 139000, 3, 2},
      {1202, "GLX 1.6 AT", "1.6 VVT", "118", 79000, 2, 2},
      {1302, "GT 3.0 AWD", "3.0 V6", "227", 134000, 2, 2},
      {1602, "Sport 2.0", "2.0 Skyactiv-G", "153", 84000, 2, 2},
      {1403, "Limited 2.5 Hybrid", "2.5 Híbrido", "219", 162000, 4, 3},
      {1103, "EX 1.2", "1.2 Kappa", "84", 43000, 2, 1},
      {1503, "GL 1.6", "1.6 Gamma", "121", 74000, 2, 2},
      {1903, "Exclusive 1.6 CVT", "1.6 HR16", "118", 82000, 2, 3},
      {1404, "SRV 2.8 4x4 AT", "2.8 Turbodiésel", "201", 186000, 3, 2},
  };
  AddVersions(s, 6001);
  s.units = {{11, "Av. José Larco 1232 - Miraflores, Lima"},
             {12, "Av. Javier Prado Este 4200 - Santiago de Surco, Lima"},
             {13, "Calle Las Begonias 475 - San Isidro, Lima"},
             {14, "Av. Ejército 710 - Yanahuara, Arequipa"},
             {15, "Av. América Sur 3145 - Trujillo, La Libertad"}};
  s.owners = {5};
  s.hiddenOwner = 6;
  s.flawTexts = {"Rayón en la puerta delantera izquierda", "Abolladura leve en el parachoques posterior",
                 "Desgaste en el asiento del conductor", "Faro derecho rajado", "Raspón en el aro delantero"};
  s.usualInfo = "<p>Vehículo con mantenimiento al día en concesionario, manual y llave de repuesto.</p>";
  s.entityInfo =
      "<p>Oferta <b>única</b> &amp; revisada:</p><ul><li>SOAT vigente</li>"
      "<li>Llantas nuevas &ndash; 4 unidades</li></ul><p>Consulte &quot;condiciones&quot; &lt;especiales&gt; "
      "en tienda&nbsp;&#8212; &ntilde; &aacute; &#x263A;</p>";
  s.brokenInfo =
      "<p>Auto <b>impecable<script>alert('x')</script> <i>sin detalles</p><div><p>Acepta cambio"
      "<style>p{color:red}</style> & financiamiento < 48 cuotas";
  s.otherVersionName = "GR Sport 1.5 (importado)";
  s.passNote = "Verificado por el inspector";
  s.failNote = "Reparación identificada";
  return s;
}

// Both profiles are built on the first call and live until the program ends, so references into
// them stay valid. A country other than "PE" gets Brazil.
const CountrySpec& Profile(const std::string& country) {
  static const CountrySpec brazil = Brazil();
  static const CountrySpec peru = Peru();
  return country == "PE" ? peru : brazil;
}

// The pointer aims into the list itself, and is null when no entry has the id.
const VocabularyEntry* Find(const std::vector<VocabularyEntry>& list, int id) {
  for (const VocabularyEntry& entry : list) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

std::string Plate(Random& random, const std::string& country) {
  auto letter = [&] { return static_cast<char>('A' + random.Between(0, 25)); };
  auto digit = [&] { return static_cast<char>('0' + random.Between(0, 9)); };
  std::string plate;
  if (country == "BR") {  // Mercosul: LLLNLNN
    // A braced list is evaluated left to right, so the draws keep a fixed order. A result looks
    // like ABC1D23, and MakeVehicle relies on its last digit being at position 6.
    plate = {letter(), letter(), letter(), digit(), letter(), digit(), digit()};
  } else {  // Peru: LLN-NNN
    plate = {letter(), letter(), digit(), '-', digit(), digit(), digit()};
  }
  return plate;
}

// Items named in always are added without a draw, because || stops early; the others have a 45
// percent chance. Changing always therefore shifts the later draws too.
Json ItemList(Random& random, const std::vector<VocabularyEntry>& vocabulary, std::vector<int> always) {
  Json values = Json::array();
  for (const VocabularyEntry& item : vocabulary) {
    bool has = std::find(always.begin(), always.end(), item.id) != always.end() || random.Chance(45);
    if (!has) continue;
    Json value;
    value["id"] = item.id;
    value["nome"] = item.name;
    values.push_back(std::move(value));
  }
  Json list;
  list["values"] = std::move(values);
  list["int_values"] = Json::array();
  list["min_value"] = 0;
  list["max_value"] = 0;
  list["limit_min_value"] = 0;
  list["limit_max_value"] = 0;
  return list;
}

// One group of pass/fail results followed by one observation per result.
Json ResultGroup(Random& random, const std::vector<const char*>& keys, const CountrySpec& profile, bool inspected) {
  Json group;
  // Kept for the second loop: the notes come after all the results, and ordered_json keeps keys in
  // insertion order.
  std::vector<int> results;
  for (const char* key : keys) {
    // An uninspected vehicle gets 0 without a draw. Its note then stays empty, which sets it apart
    // from a failed check, also 0 but with failNote.
    int result = inspected && random.Chance(88) ? 1 : 0;
    results.push_back(result);
    group[key] = result;
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string note;
    if (inspected) note = results[i] == 1 ? profile.passNote : profile.failNote;
    group[std::string("observacao_") + keys[i]] = note;
  }
  return group;
}

// Whole numbers from low to high, both included. Without an inspection every value is 0 and no
// draw is made.
Json Percentages(Random& random, const std::vector<const char*>& keys, int low, int high, bool inspected) {
  Json group;
  for (const char* key : keys) group[key] = inspected ? random.Between(low, high) : 0;
  return group;
}

Json Inspection(Random& random, int vehicleId, const CountrySpec& profile, bool inspected) {
  Json inspection;
  // Derived from the vehicle id, so different vehicles get different inspection ids; 0 goes with
  // no inspection.
  inspection["id"] = inspected ? 10000 + vehicleId : 0;
  inspection["veiculo_id"] = vehicleId;
  inspection["pesquisa_procedencia"] =
      ResultGroup(random, {"dut", "crlv", "furto", "leilao", "debitos", "sinistros", "restricoes_adm",
                           "pesquisa_procedencia"}, profile, inspected);
  inspection["identificacao"] =
      ResultGroup(random, {"gravacao_vidros", "numeracao_motor", "registro_placas", "numeracao_chassi",
                           "originalidade_pecas", "originalidade_air_bags", "etiquetas_identificacao",
                           "originalidade_cinto_seguranca"}, profile, inspected);
  inspection["estrutura"] =
      ResultGroup(random, {"coluna_a", "coluna_b", "coluna_c", "caixas_rodas", "assoalho_mala",
                           "painel_traseiro", "painel_dianteiro", "longarinas_dianteiras"}, profile, inspected);
  inspection["equipamentos_obrigatorios"] =
      ResultGroup(random, {"macaco", "triangulo", "chave_roda", "pneu_estepe"}, profile, inspected);
  inspection["pneus"] = Percentages(random, {"pneu_step", "pneu_traseiro_direito", "pneu_dianteiro_direito",
                                             "pneu_traseiro_esquerdo", "pneu_dianteiro_esquerdo"},
                                    35, 98, inspected);
  inspection["pastilhas_freio"] =
      Percentages(random, {"pastilhas_traseiras", "pastilhas_dianteiras"}, 30, 95, inspected);
  return inspection;
}

// Pads the number to two digits: id 42, "_360_" and 7 give "42_360_07.jpg". snprintf cuts anything
// beyond 63 characters.
std::string Numbered(int id, const char* middle, int number) {
  char text[64];
  std::snprintf(text, sizeof text, "%d%s%02d.jpg", id, middle, number);
  return text;
}

Json Flaw(double x, double y, const std::string& text, const std::string& photo) {
  Json flaw;
  flaw["x"] = x;
  flaw["y"] = y;
  flaw["texto"] = text;
  flaw["imagem_avaria"] = photo;
  return flaw;
}

// index, counted from 0, decides the fixed traits and random the others. The single reserved cases
// go up to index 16, so a country needs at least 17 vehicles to show them all. Several conditions
// skip a draw when their first part settles the answer, so the order of their parts matters as
// well.
SampleVehicle MakeVehicle(Random& random, const CountrySpec& profile, int index) {
  const int id = profile.firstId + index;
  // A stride prime to both version counts, so every version is on offer.
  const int versionIndex = (index * 3) % static_cast<int>(profile.versions.size());
  const VersionSpec& version = profile.versions[versionIndex];
  const VocabularyEntry& versionEntry = profile.vocabulary.versions[versionIndex];
  // Both lookups are dereferenced at once, so every version's model and every model's brand has to
  // be in the vocabulary.
  const VocabularyEntry& model = *Find(profile.vocabulary.models, version.model);
  const VocabularyEntry& brand = *Find(profile.vocabulary.brands, model.parent);
  const bool brazil = profile.country == "BR";

  SampleVehicle vehicle;
  vehicle.country = profile.country;
  vehicle.plate = Plate(random, profile.country);
  vehicle.singleOwner = random.Chance(40);
  vehicle.armored = brazil ? index % 11 == 5 : index % 17 == 8;
  vehicle.ipvaPaid = brazil && random.Chance(60);

  // The newest model year is 2025, so age is never below 1 and the exponent in the price never
  // negative.
  const int modelYear = index == 15 ? CURRENT_YEAR - 1 : random.Between(2015, CURRENT_YEAR - 1);
  const int age = CURRENT_YEAR - modelYear;
  // Index 16 has zero mileage. Elsewhere the most is 11 * 17000 + 4999 = 191999, which keeps the
  // mileage factor in the price above 0.68.
  int mileage = index == 16 ? 0 : age * random.Between(7000, 17000) + random.Between(0, 4999);
  // Takes ten percent off for each year after the first, then a share for mileage. A base of
  // 112000 at age 3 with a mileage of 30000 gives 112000 * 0.81 * 0.95 = 86184.
  double price = version.basePrice * std::pow(0.9, age - 1) * (1.0 - mileage / 600000.0);
  price *= 1.0 + random.Between(-4, 6) / 100.0;
  if (vehicle.armored) price += brazil ? 30000 : 15000;
  // Rounds to the nearest 500: 86184 / 500 is about 172.4, so the result is 172 * 500 = 86000.
  const int valor = static_cast<int>(std::lround(price / 500.0)) * 500;
  // Lies between 7 percent below and 8 percent above valor, rounded to 100. It stays 0 for Peru,
  // and in Brazil for index 3, 16 and every 13th after.
  vehicle.fipePrice = brazil && index % 13 != 3 ? static_cast<int>(std::lround(valor * (1.0 + random.Between(-7, 8) / 100.0) / 100.0)) * 100 : 0;

  int fuel = version.fuel;
  if (!brazil && fuel == 2 && random.Chance(15)) fuel = random.Chance(50) ? 6 : 7;  // converted to gas
  const int color = profile.vocabulary.colors[random.Between(0, static_cast<int>(profile.vocabulary.colors.size()) - 1)].id;
  const Unit& unit = profile.units[random.Between(0, static_cast<int>(profile.units.size()) - 1)];
  const bool inspected = index % 3 != 0;
  const bool hidden = index == 5;
  const bool freeTextVersion = index == 13;
  // The table row still supplies motor, power, gearbox and base price at index 13; only the
  // version id and the names change.
  vehicle.versionId = freeTextVersion ? FREE_TEXT_VERSION : versionEntry.id;

  Json d;
  d["id"] = id;
  d["app_user_id"] = hidden ? profile.hiddenOwner : profile.owners[index % profile.owners.size()];
  d["unidade_id"] = unit.id;
  d["cliente_id"] = (brazil ? 5000 : 7000) + index + 1;
  d["situacao_id"] = index == 11 ? 4 : index == 12 ? 1 : 2;
  d["exibir_site"] = !hidden;
  d["ano_fabricacao"] = index == 14 ? 0 : (random.Chance(70) ? modelYear : modelYear - 1);
  d["ano_modelo"] = modelYear;
  d["cavalos_potencia"] = version.power;
  d["quilometragem"] = std::to_string(mileage);
  d["valor"] = valor;
  d["garantia_varko"] = random.Chance(50);
  d["garantia"] = age <= 3 && random.Chance(80);
  d["inspecionado"] = inspected;
  char date[16];
  // Day 28 exists in every month, so no drawn date is invalid. The draws happen for uninspected
  // vehicles too, though their date stays empty.
  std::snprintf(date, sizeof date, "%d-%02d-%02d", CURRENT_YEAR, random.Between(1, 11), random.Between(1, 28));
  d["data_inspecao"] = inspected ? date : "";
  d["motor"] = version.motor;
  // At index 13 versao holds the generic label and nome_versao the actual name, which nome also
  // uses; elsewhere nome_versao is empty.
  const std::string versionName = freeTextVersion ? "Outra Versão" : version.name;
  d["nome"] = brand.name + " " + model.name + " " + (freeTextVersion ? profile.otherVersionName : versionName);
  d["versao"] = versionName;
  d["nome_versao"] = freeTextVersion ? profile.otherVersionName : "";

  // Most vehicles have the 36-frame exterior and the interior panorama; every fifth has neither,
  // some have the exterior only, one is still being processed.
  const bool processing = index == 8;
  const bool exterior = index % 5 != 4 && !processing;
  // Index 2 ends up with the exterior only, 4 with neither, and 8, still processing, with the
  // interior only.
  const bool interior = index % 5 != 4 && index % 7 != 2;
  d["interno_360_pasta"] = interior ? "interior/" + std::to_string(id) : "";
  d["externo_360_pasta"] = exterior ? "exterior" : "";
  d["aberto_360_pasta"] = "";
  Json gallery = Json::array();
  const int pictures = 6 + random.Between(0, 4);
  for (int i = 1; i <= pictures; ++i) gallery.push_back(Numbered(id, "_", i));
  d["galeria"] = gallery;
  d["galeria_link"] = Json::array();
  d["galeria_link_full"] = Json::array();
  d["galeria_link_small"] = Json::array();
  d["galeria_inspecao"] = Json::array();
  d["thumb_chat"] = "";
  std::string info = index == 2 ? profile.entityInfo : index == 6 ? profile.brokenInfo : profile.usualInfo;
  // The two special texts go out unchanged; a plate sentence added to the broken one would alter
  // its unfinished end.
  if (index != 2 && index != 6) {
    info += brazil ? "<p>Placa final " + vehicle.plate.substr(6) + ".</p>" : "<p>Placa " + vehicle.plate + ".</p>";
  }
  d["informacao_veiculo"] = info;
  d["endereco_veiculo"] = unit.address;
  d["modelo_id"] = model.id;
  d["combustivel_id"] = fuel;
  d["cambio_id"] = version.gearbox;
  d["cor_externa_id"] = color;
  d["marca_id"] = brand.id;
  d["modelo"] = model.name;
  d["combustivel"] = Find(profile.vocabulary.fuels, fuel)->name;
  d["cambio"] = Find(profile.vocabulary.gearboxes, version.gearbox)->name;
  d["cor_externa"] = Find(profile.vocabulary.colors, color)->name;
  d["marca"] = brand.name;
  d["deeplink"] = index == 10 ? "" : "https://link.localhost/vehicle/" + std::to_string(id);
  d["interno_360_imagem"] = interior ? std::to_string(id) + "_interior.jpg" : "";
  d["interno_360_imagem_link"] = "";
  d["interno_360_imagem_link_full"] = "";
  Json frames = Json::array();
  if (exterior) {
    for (int i = 1; i <= 36; ++i) frames.push_back(Numbered(id, "_360_", i));
  }
  d["externo_360_imagens"] = frames;
  d["externo_360_imagens_link"] = Json::array();
  d["externo_360_imagens_link_full"] = Json::array();
  // These stay false even for a vehicle whose folders and file names are set above.
  d["has_interno_360"] = false;
  d["has_externo_360"] = false;
  d["has_aberto_360"] = false;
  d["processing_360"] = processing;

  // Flaws on every fourth vehicle; the second vehicle's set also has one without a photo and one
  // placed off the drawing.
  Json flaws = Json::array();
  // There are five texts and at most three flaws with consecutive n, so one vehicle never repeats
  // a text. Index 1 starts at the second text.
  auto flawText = [&](int n) { return profile.flawTexts[(index + n) % profile.flawTexts.size()]; };
  if (index == 1) {
    flaws.push_back(Flaw(82.8, 27.2, flawText(0), Numbered(id, "_avaria_", 1)));
    flaws.push_back(Flaw(35.5, 60.0, flawText(1), ""));
    flaws.push_back(Flaw(112.5, -8.0, flawText(2), Numbered(id, "_avaria_", 3)));
  } else if (index % 4 == 1) {
    const int count = random.Between(1, 3);
    for (int n = 1; n <= count; ++n) {
      // Both coordinates lie from 5.0 to 95.0 in steps of 0.1, unlike the off-drawing pair at
      // index 1.
      flaws.push_back(Flaw(random.Between(50, 950) / 10.0, random.Between(50, 950) / 10.0, flawText(n),
                           Numbered(id, "_avaria_", n)));
    }
  }
  d["avarias"] = flaws;
  const bool recent = modelYear >= 2018;
  // Ids 1 and 6 are the front airbag and ABS in both countries; vehicles before 2018 are sure of
  // ABS only.
  d["security"] = ItemList(random, profile.vocabulary.security, recent ? std::vector<int>{1, 6} : std::vector<int>{6});
  d["comfort"] = ItemList(random, profile.vocabulary.comfort, {2, 5});
  d["technology"] = ItemList(random, profile.vocabulary.technology, recent ? std::vector<int>{1} : std::vector<int>{});
  d["inspection"] = Inspection(random, id, profile, inspected);
  d["isFavorite"] = false;
  vehicle.details = std::move(d);
  return vehicle;
}

}  // namespace

const CountryVocabulary& SampleCatalogue::Vocabulary(const std::string& country) { return Profile(country).vocabulary; }

std::vector<SampleVehicle> SampleCatalogue::Generate() {
  std::vector<SampleVehicle> vehicles;
  for (const char* country : {"BR", "PE"}) {
    // Each country has its own generator and seed, so a change to Brazil's draws leaves Peru's
    // vehicles as they were.
    Random random(SEED ^ (country[0] == 'P' ? 0xBEEFULL : 0));
    const CountrySpec& profile = Profile(country);
    for (int index = 0; index < VEHICLES_PER_COUNTRY; ++index) vehicles.push_back(MakeVehicle(random, profile, index));
  }
  return vehicles;
}

}  // namespace operator_sim
