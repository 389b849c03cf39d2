/*
 * Holds the result of a vehicle inspection as nested sections of plain data. Four sections pair
 * whole-number results with observation texts, two hold just wear figures, and VehicleInspection
 * gathers all six beside its ids. Each struct names its members in a static Fields() tuple, so the
 * nesting of the data follows the nesting of the types. A result and its text are linked by name
 * alone: observacao_ plus the item's name.
 */
#pragma once

#include <string>
#include <tuple>

#include "core/model/JsonMapping.h"

namespace DatabaseModel {

// Inspection sections: each item is a result (1 shows the item's detail mark), followed by the
// observation texts of the items in the same order.
struct OriginSearch {
  // Results start at 0, so an item that was never filled does not carry the 1 that shows its mark.
  int dut = 0;
  int crlv = 0;
  int furto = 0;
  int leilao = 0;
  int debitos = 0;
  int sinistros = 0;
  int restricoes_adm = 0;
  // One item inside the section. VehicleInspection uses the same name for the whole section, so
  // the path to this value reads pesquisa_procedencia.pesquisa_procedencia.
  int pesquisa_procedencia = 0;
  // Nothing here ties a text to the value of its result: a text can be present, or empty, with any
  // number.
  std::string observacao_dut;
  std::string observacao_crlv;
  std::string observacao_furto;
  std::string observacao_leilao;
  std::string observacao_debitos;
  std::string observacao_sinistros;
  std::string observacao_restricoes_adm;
  std::string observacao_pesquisa_procedencia;

  static constexpr auto Fields() {
    using Self = OriginSearch;
    // Eight results, then the eight texts: entry 0 is dut and entry 8 its text, entry 7 pairs with
    // entry 15.
    return std::tuple{VARKO_FIELD(dut),
                      VARKO_FIELD(crlv),
                      VARKO_FIELD(furto),
                      VARKO_FIELD(leilao),
                      VARKO_FIELD(debitos),
                      VARKO_FIELD(sinistros),
                      VARKO_FIELD(restricoes_adm),
                      VARKO_FIELD(pesquisa_procedencia),
                      VARKO_FIELD(observacao_dut),
                      VARKO_FIELD(observacao_crlv),
                      VARKO_FIELD(observacao_furto),
                      VARKO_FIELD(observacao_leilao),
                      VARKO_FIELD(observacao_debitos),
                      VARKO_FIELD(observacao_sinistros),
                      VARKO_FIELD(observacao_restricoes_adm),
                      VARKO_FIELD(observacao_pesquisa_procedencia)};
  }
};

// Same shape as OriginSearch but a type of its own. A new item needs a result, a text and an entry
// for both in Fields().
struct Identification {
  int gravacao_vidros = 0;
  int numeracao_motor = 0;
  int registro_placas = 0;
  int numeracao_chassi = 0;
  int originalidade_pecas = 0;
  int originalidade_air_bags = 0;
  int etiquetas_identificacao = 0;
  int originalidade_cinto_seguranca = 0;
  std::string observacao_gravacao_vidros;
  std::string observacao_numeracao_motor;
  std::string observacao_registro_placas;
  std::string observacao_numeracao_chassi;
  std::string observacao_originalidade_pecas;
  std::string observacao_originalidade_air_bags;
  std::string observacao_etiquetas_identificacao;
  std::string observacao_originalidade_cinto_seguranca;

  static constexpr auto Fields() {
    using Self = Identification;
    // The text sits eight places behind its result, for example numeracao_motor at 1 and its
    // observation at 9.
    return std::tuple{VARKO_FIELD(gravacao_vidros),
                      VARKO_FIELD(numeracao_motor),
                      VARKO_FIELD(registro_placas),
                      VARKO_FIELD(numeracao_chassi),
                      VARKO_FIELD(originalidade_pecas),
                      VARKO_FIELD(originalidade_air_bags),
                      VARKO_FIELD(etiquetas_identificacao),
                      VARKO_FIELD(originalidade_cinto_seguranca),
                      VARKO_FIELD(observacao_gravacao_vidros),
                      VARKO_FIELD(observacao_numeracao_motor),
                      VARKO_FIELD(observacao_registro_placas),
                      VARKO_FIELD(observacao_numeracao_chassi),
                      VARKO_FIELD(observacao_originalidade_pecas),
                      VARKO_FIELD(observacao_originalidade_air_bags),
                      VARKO_FIELD(observacao_etiquetas_identificacao),
                      VARKO_FIELD(observacao_originalidade_cinto_seguranca)};
  }
};

struct Structure {
  int coluna_a = 0;
  int coluna_b = 0;
  int coluna_c = 0;
  int caixas_rodas = 0;
  int assoalho_mala = 0;
  int painel_traseiro = 0;
  int painel_dianteiro = 0;
  int longarinas_dianteiras = 0;
  std::string observacao_coluna_a;
  std::string observacao_coluna_b;
  std::string observacao_coluna_c;
  std::string observacao_caixas_rodas;
  std::string observacao_assoalho_mala;
  std::string observacao_painel_traseiro;
  std::string observacao_painel_dianteiro;
  std::string observacao_longarinas_dianteiras;

  static constexpr auto Fields() {
    using Self = Structure;
    return std::tuple{VARKO_FIELD(coluna_a),
                      VARKO_FIELD(coluna_b),
                      VARKO_FIELD(coluna_c),
                      VARKO_FIELD(caixas_rodas),
                      VARKO_FIELD(assoalho_mala),
                      VARKO_FIELD(painel_traseiro),
                      VARKO_FIELD(painel_dianteiro),
                      VARKO_FIELD(longarinas_dianteiras),
                      VARKO_FIELD(observacao_coluna_a),
                      VARKO_FIELD(observacao_coluna_b),
                      VARKO_FIELD(observacao_coluna_c),
                      VARKO_FIELD(observacao_caixas_rodas),
                      VARKO_FIELD(observacao_assoalho_mala),
                      VARKO_FIELD(observacao_painel_traseiro),
                      VARKO_FIELD(observacao_painel_dianteiro),
                      VARKO_FIELD(observacao_longarinas_dianteiras)};
  }
};

// Four results and four texts, so a text sits four places behind its result, not eight as in the
// sections above. Code that walks the pairs by position cannot use one fixed distance.
struct ObrigatoryEquipment {
  int macaco = 0;
  int triangulo = 0;
  int chave_roda = 0;
  // A result with its own text; Tires has a separate pneu_step holding a percentage, and neither
  // is derived from the other.
  int pneu_estepe = 0;
  std::string observacao_macaco;
  std::string observacao_triangulo;
  std::string observacao_chave_roda;
  std::string observacao_pneu_estepe;

  static constexpr auto Fields() {
    using Self = ObrigatoryEquipment;
    return std::tuple{VARKO_FIELD(macaco),
                      VARKO_FIELD(triangulo),
                      VARKO_FIELD(chave_roda),
                      VARKO_FIELD(pneu_estepe),
                      VARKO_FIELD(observacao_macaco),
                      VARKO_FIELD(observacao_triangulo),
                      VARKO_FIELD(observacao_chave_roda),
                      VARKO_FIELD(observacao_pneu_estepe)};
  }
};

// Tyre wear in percent.
struct Tires {
  // An int holds whole percents, and the type does not limit the value to 0 to 100. As 0 is also
  // the default, it can mean no wear or a value that was never set.
  int pneu_step = 0;
  int pneu_traseiro_direito = 0;
  int pneu_dianteiro_direito = 0;
  int pneu_traseiro_esquerdo = 0;
  int pneu_dianteiro_esquerdo = 0;

  static constexpr auto Fields() {
    using Self = Tires;
    return std::tuple{VARKO_FIELD(pneu_step), VARKO_FIELD(pneu_traseiro_direito), VARKO_FIELD(pneu_dianteiro_direito),
                      VARKO_FIELD(pneu_traseiro_esquerdo), VARKO_FIELD(pneu_dianteiro_esquerdo)};
  }
};

// Brake pad wear in percent.
struct BrakePads {
  // As with the tyres, there is no observation text beside the figures, and 0 is also the value
  // before filling.
  int pastilhas_traseiras = 0;
  int pastilhas_dianteiras = 0;

  static constexpr auto Fields() {
    using Self = BrakePads;
    return std::tuple{VARKO_FIELD(pastilhas_traseiras), VARKO_FIELD(pastilhas_dianteiras)};
  }
};

// The sections are held by value, so an inspection has all six even when no data came: their
// numbers are then 0 and their texts empty. This is also why the section types must be defined
// above this one.
struct VehicleInspection {
  int id = 0;
  int veiculo_id = 0;
  OriginSearch pesquisa_procedencia;
  Identification identificacao;
  Structure estrutura;
  ObrigatoryEquipment equipamentos_obrigatorios;
  Tires pneus;
  BrakePads pastilhas_freio;

  static constexpr auto Fields() {
    using Self = VehicleInspection;
    // Six of the eight entries are structs with a Fields() of their own, so whatever walks this
    // list has to descend into them.
    return std::tuple{VARKO_FIELD(id),        VARKO_FIELD(veiculo_id),
                      VARKO_FIELD(pesquisa_procedencia), VARKO_FIELD(identificacao),
                      VARKO_FIELD(estrutura), VARKO_FIELD(equipamentos_obrigatorios),
                      VARKO_FIELD(pneus),     VARKO_FIELD(pastilhas_freio)};
  }
};

}  // namespace DatabaseModel
