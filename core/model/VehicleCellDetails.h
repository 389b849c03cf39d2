/*
 * Holds the short vehicle records of a list reply and names their members in Fields() tuples.
 * VehiclesList wraps the entries under results, and each entry can then derive its own cover
 * address. That step reads id and galeria, so it has to come after both are filled.
 */
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/model/JsonMapping.h"

namespace DatabaseModel {

// One entry of a vehicle list.
struct VehicleCellDetails {
  int id = 0;
  int cliente_id = 0;
  int situacao_id = 0;
  int ano_fabricacao = 0;
  int ano_modelo = 0;
  int versao_id = 0;
  // Text, unlike the numeric valor, so it needs a conversion before it can be compared as a
  // number.
  std::string quilometragem;
  int valor = 0;
  int valor_fipe = 0;
  bool garantia_varko = false;
  bool garantia = false;
  bool inspecionado = false;
  std::string motor;
  std::string endereco_veiculo;
  std::string nome_modelo;
  std::string nome_marca;
  std::string versao;
  std::string nome_versao;
  std::string cambio;
  // The first name is the cover. A plain vector cannot tell a missing list from an empty one, as
  // the optional in VehicleDetails can.
  std::vector<std::string> galeria;
  bool isFavorite = false;
  std::string imageLink;

  // Returns a reference into this entry, which dangles once the entry is destroyed or a growing
  // vector moves it to new storage.
  const std::string& GetCambio() const { return cambio; }

  // `imageLink` becomes the cover picture's address at 512 x 222; unchanged without a picture.
  void GenerateLink(std::string_view imageHost);

  static constexpr auto Fields() {
    using Self = VehicleCellDetails;
    return std::tuple{VARKO_FIELD(id),          VARKO_FIELD(cliente_id),     VARKO_FIELD(situacao_id),
                      VARKO_FIELD(ano_fabricacao), VARKO_FIELD(ano_modelo),  VARKO_FIELD(versao_id),
                      VARKO_FIELD(quilometragem), VARKO_FIELD(valor),        VARKO_FIELD(valor_fipe),
                      VARKO_FIELD(garantia_varko), VARKO_FIELD(garantia),    VARKO_FIELD(inspecionado),
                      VARKO_FIELD(motor),       VARKO_FIELD(endereco_veiculo), VARKO_FIELD(nome_modelo),
                      VARKO_FIELD(nome_marca),  VARKO_FIELD(versao),         VARKO_FIELD(nome_versao),
                      VARKO_FIELD(cambio),      VARKO_FIELD(galeria),        VARKO_FIELD(isFavorite),
                      VARKO_FIELD(imageLink)};
  }
};

struct VehiclesList {
  std::vector<VehicleCellDetails> results;

  static constexpr auto Fields() {
    using Self = VehiclesList;
    return std::tuple{VARKO_FIELD(results)};
  }
};

}  // namespace DatabaseModel
