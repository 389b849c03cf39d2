/*
 * Holds the plain records used around a vehicle registration: dimensions, commissions, document
 * data and a postcode reply. Each record describes itself to the JSON mapping through a static
 * Fields() tuple, so reading and writing need no code of their own here. Members and tuple are two
 * separate lists that must be kept in step by hand. The records check nothing themselves, and
 * apart from VehicleCommission they start with zeros, false and empty texts.
 */
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/model/JsonMapping.h"

namespace DatabaseModel {

// A version's dimensions for the AR capture, in millimetres.
struct SpecificationVersion {
  // A dimension of 0 is also the default, so a zero alone does not tell a missing measurement from
  // a given one.
  int dimensoes_largura = 0;
  int dimensoes_bitola_traseira = 0;
  int dimensoes_comprimento = 0;
  int dimensoes_altura = 0;
  int dimensoes_distancia_entre_eixos = 0;
  // Tells whether the rear track in dimensoes_bitola_traseira is available, which its default of 0
  // can't show.
  bool tem_bitola_traseira = false;

  // A member added to the struct but left out of this tuple still compiles, but the mapping is not
  // told of it.
  static constexpr auto Fields() {
    using Self = SpecificationVersion;
    return std::tuple{VARKO_FIELD(dimensoes_largura),    VARKO_FIELD(dimensoes_bitola_traseira),
                      VARKO_FIELD(dimensoes_comprimento), VARKO_FIELD(dimensoes_altura),
                      VARKO_FIELD(dimensoes_distancia_entre_eixos), VARKO_FIELD(tem_bitola_traseira)};
  }
};

// One commission band by price.
struct CommissionDetails {
  int id = 0;
  // A float holds about seven significant digits, so compare computed commissions with a tolerance
  // rather than with ==.
  float commission = 0.0f;
  int commission_value = 0;
  bool fixed_value = false;
  // Nothing in the record orders the two bounds or keeps neighbouring bands from overlapping; that
  // depends on the data.
  int min_value = 0;
  int max_value = 0;
  // Nothing here limits a list to one default band, so code that searches for it should also cope
  // with none or several.
  bool is_default = false;

  static constexpr auto Fields() {
    using Self = CommissionDetails;
    return std::tuple{VARKO_FIELD(id),        VARKO_FIELD(commission), VARKO_FIELD(commission_value),
                      VARKO_FIELD(fixed_value), VARKO_FIELD(min_value), VARKO_FIELD(max_value),
                      VARKO_FIELD(is_default)};
  }
};

// Wraps the bands in an object with a "values" member, the same shape as SearchCategory. The order
// is the one received; nothing here sorts by price.
struct Commissions {
  std::vector<CommissionDetails> values;

  static constexpr auto Fields() {
    using Self = Commissions;
    return std::tuple{VARKO_FIELD(values)};
  }
};

// The commission rule of the price simulation: the low rule up to the threshold, the high above.
struct VehicleCommission {
  // Each rate has its own flag for a fixed value, so one side of the threshold may be fixed while
  // the other is not.
  float low_value = 0.0f;
  bool is_low_value_fixed = false;
  float high_value = 0.0f;
  bool is_high_value_fixed = false;
  int value_threshold = 0;

  // Having this constructor removes the default one, so the record can't be created empty and then
  // filled, unlike the others here. Floats, bools and ints convert to each other silently in a
  // parenthesised call, so a swapped pair of arguments may still compile; check the order at each
  // call.
  VehicleCommission(float lowValue, bool isLowValueFixed, float highValue, bool isHighValueFixed, int valueThreshold)
      : low_value(lowValue),
        is_low_value_fixed(isLowValueFixed),
        high_value(highValue),
        is_high_value_fixed(isHighValueFixed),
        value_threshold(valueThreshold) {}

  static constexpr auto Fields() {
    using Self = VehicleCommission;
    return std::tuple{VARKO_FIELD(low_value), VARKO_FIELD(is_low_value_fixed), VARKO_FIELD(high_value),
                      VARKO_FIELD(is_high_value_fixed), VARKO_FIELD(value_threshold)};
  }
};

// The data read from a vehicle registration document.
struct CRLV {
  int id = 0;
  // Years, document numbers and the engine size are texts, so leading zeros and unexpected
  // characters survive as read.
  std::string doc_exercicio;
  std::string doc_renavam;
  std::string doc_cor;
  std::string doc_nome;
  std::string doc_cpf;
  std::string doc_estado;
  std::string doc_chassi;
  std::string doc_marca_modelo;
  std::string doc_ano_fabricacao;
  std::string doc_ano_modelo;
  std::string doc_capacidade;
  // The power is a number, unlike the neighbouring capacity and engine size; 0 is also its
  // default.
  int doc_potencia = 0;
  std::string doc_cilindradas;
  std::string doc_placa;
  std::string doc_restricoes_txt;
  // Eight of the texts above have an _ok flag of their own. The flags start false and are not
  // computed here, so changing a text leaves its flag as it was.
  bool doc_exercicio_ok = false;
  bool doc_cpf_ok = false;
  bool doc_placa_ok = false;
  bool doc_renavam_ok = false;
  bool doc_estado_ok = false;
  bool doc_ano_fabricacao_ok = false;
  bool doc_ano_modelo_ok = false;
  bool doc_chassi_ok = false;
  // Separate flags rather than one fuel value, so alcohol and petrol can both be set for a vehicle
  // that takes either.
  bool doc_alcool = false;
  bool doc_gasolina = false;
  bool doc_sem_restricoes = false;
  // Two independent flags: both are false by default, so a false doc_importado does not by itself
  // mean a national vehicle.
  bool doc_nacional = false;
  bool doc_importado = false;
  std::string doc_img_url;
  // The ids start at 0, apart from the texts read off the document: doc_marca_modelo is one text,
  // while make and model have an id each.
  int veiculo_id = 0;
  int doc_marca_id = 0;
  int doc_modelo_id = 0;
  int doc_via = 0;

  static constexpr auto Fields() {
    using Self = CRLV;
    // The entries follow the declaration order, which makes a forgotten member easy to spot when
    // the two lists are compared.
    return std::tuple{VARKO_FIELD(id),
                      VARKO_FIELD(doc_exercicio),
                      VARKO_FIELD(doc_renavam),
                      VARKO_FIELD(doc_cor),
                      VARKO_FIELD(doc_nome),
                      VARKO_FIELD(doc_cpf),
                      VARKO_FIELD(doc_estado),
                      VARKO_FIELD(doc_chassi),
                      VARKO_FIELD(doc_marca_modelo),
                      VARKO_FIELD(doc_ano_fabricacao),
                      VARKO_FIELD(doc_ano_modelo),
                      VARKO_FIELD(doc_capacidade),
                      VARKO_FIELD(doc_potencia),
                      VARKO_FIELD(doc_cilindradas),
                      VARKO_FIELD(doc_placa),
                      VARKO_FIELD(doc_restricoes_txt),
                      VARKO_FIELD(doc_exercicio_ok),
                      VARKO_FIELD(doc_cpf_ok),
                      VARKO_FIELD(doc_placa_ok),
                      VARKO_FIELD(doc_renavam_ok),
                      VARKO_FIELD(doc_estado_ok),
                      VARKO_FIELD(doc_ano_fabricacao_ok),
                      VARKO_FIELD(doc_ano_modelo_ok),
                      VARKO_FIELD(doc_chassi_ok),
                      VARKO_FIELD(doc_alcool),
                      VARKO_FIELD(doc_gasolina),
                      VARKO_FIELD(doc_sem_restricoes),
                      VARKO_FIELD(doc_nacional),
                      VARKO_FIELD(doc_importado),
                      VARKO_FIELD(doc_img_url),
                      VARKO_FIELD(veiculo_id),
                      VARKO_FIELD(doc_marca_id),
                      VARKO_FIELD(doc_modelo_id),
                      VARKO_FIELD(doc_via)};
  }
};

// The data read from a driving licence.
struct CNH {
  int id = 0;
  std::string nome;
  std::string doc_identidade;
  std::string orgao_emissor;
  std::string estado;
  // Kept as text because a CPF may begin with zeros, which an int would drop.
  std::string cpf;
  // Dates stay as texts; nothing here parses them or fixes their format.
  std::string data_nascimento;
  std::string filiacao_1;
  std::string filiacao_2;
  std::string permissao;
  std::string acc;
  std::string categoria;
  std::string validade;
  std::string registro;
  // Five flags for the identity, birth date, CPF, register number and expiry texts. The names drop
  // the doc_ prefix, so identidade_ok belongs to doc_identidade.
  bool identidade_ok = false;
  bool data_nascimento_ok = false;
  bool cpf_ok = false;
  bool registro_ok = false;
  bool validade_ok = false;
  std::string doc_img_url;

  static constexpr auto Fields() {
    using Self = CNH;
    return std::tuple{VARKO_FIELD(id),          VARKO_FIELD(nome),          VARKO_FIELD(doc_identidade),
                      VARKO_FIELD(orgao_emissor), VARKO_FIELD(estado),      VARKO_FIELD(cpf),
                      VARKO_FIELD(data_nascimento), VARKO_FIELD(filiacao_1), VARKO_FIELD(filiacao_2),
                      VARKO_FIELD(permissao),   VARKO_FIELD(acc),           VARKO_FIELD(categoria),
                      VARKO_FIELD(validade),    VARKO_FIELD(registro),      VARKO_FIELD(identidade_ok),
                      VARKO_FIELD(data_nascimento_ok), VARKO_FIELD(cpf_ok), VARKO_FIELD(registro_ok),
                      VARKO_FIELD(validade_ok), VARKO_FIELD(doc_img_url)};
  }
};

// The public postcode service's reply, with its own keys.
struct CEP {
  // Text keeps the leading zero of a postcode such as "01001-000". The member names are the
  // service's own, so renaming one would break the match with its reply.
  std::string cep;
  std::string logradouro;
  std::string complemento;
  std::string bairro;
  std::string localidade;
  std::string uf;
  std::string unidade;
  std::string ibge;
  std::string gia;

  static constexpr auto Fields() {
    using Self = CEP;
    return std::tuple{VARKO_FIELD(cep),        VARKO_FIELD(logradouro), VARKO_FIELD(complemento),
                      VARKO_FIELD(bairro),     VARKO_FIELD(localidade), VARKO_FIELD(uf),
                      VARKO_FIELD(unidade),    VARKO_FIELD(ibge),       VARKO_FIELD(gia)};
  }
};

}  // namespace DatabaseModel
