#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/model/JsonMapping.h"
#include "core/model/ObjectList.h"
#include "core/model/VehicleFlaw.h"
#include "core/model/VehicleInspection.h"

namespace DatabaseModel {

// The vehicle page. `galeria` and `externo_360_imagens` tell a reply without the list from an
// empty one; the derived addresses are filled on the client.
struct VehicleDetails {
  static constexpr std::string_view OTHER_VERSION = "Outra Versão";
  static constexpr std::string_view OTHER_MODEL = "Outro Modelo";
  // 360-degree exterior views longer than this keep only their frames at even indexes.
  static constexpr std::size_t MAX_FULL_360_FRAMES = 18;

  int id = 0;
  int app_user_id = 0;
  int unidade_id = 0;
  int cliente_id = 0;
  int situacao_id = 0;
  bool exibir_site = false;
  int ano_fabricacao = 0;
  int ano_modelo = 0;
  std::string cavalos_potencia;
  std::string quilometragem;
  int valor = 0;
  bool garantia_varko = false;
  bool garantia = false;
  bool inspecionado = false;
  std::string data_inspecao;
  std::string motor;
  std::string nome;
  std::string versao;
  std::string nome_versao;
  std::string interno_360_pasta;
  std::string externo_360_pasta;
  std::string aberto_360_pasta;
  std::optional<std::vector<std::string>> galeria;
  std::vector<std::string> galeria_link;
  std::vector<std::string> galeria_link_full;
  std::vector<std::string> galeria_link_small;
  std::vector<std::string> galeria_inspecao;
  std::string thumb_chat;
  std::string informacao_veiculo;
  std::string endereco_veiculo;
  int modelo_id = 0;
  int combustivel_id = 0;
  int cambio_id = 0;
  int cor_externa_id = 0;
  int marca_id = 0;
  std::string modelo;
  std::string combustivel;
  std::string cambio;
  std::string cor_externa;
  std::string marca;
  std::string deeplink;
  std::string interno_360_imagem;
  std::string interno_360_imagem_link;
  std::string interno_360_imagem_link_full;
  std::optional<std::vector<std::string>> externo_360_imagens;
  std::vector<std::string> externo_360_imagens_link;
  std::vector<std::string> externo_360_imagens_link_full;
  bool has_interno_360 = false;
  bool has_externo_360 = false;
  bool has_aberto_360 = false;
  bool processing_360 = false;
  std::vector<VehicleFlaw> avarias;
  ObjectList security;
  ObjectList comfort;
  ObjectList technology;
  VehicleInspection inspection;
  bool isFavorite = false;

  struct ShareContent {
    std::string title;
    std::string text;
  };

  // Gallery addresses at width 512, at `screenHeight` and at 150 x 100; derived once per record.
  void GenerateGalleryLinks(std::string_view imageHost, int screenHeight);
  // Panoramic interior and 360-degree exterior addresses; derived again at every call.
  void Generate360Links(std::string_view imageHost, int screenHeight);
  // The first gallery picture's address at 128 x 64; `thumb_chat` stays as it is without one.
  void GenerateThumbChat(std::string_view imageHost);
  // What the share sheet is given: a title with the vehicle's name and a text with its link.
  ShareContent Share() const;
  // `nome_versao` when `versao` holds nothing but the "other version" phrase, else `versao`.
  std::string TrueVersion() const;
  // Brand, model (without the "other model" phrase) and version, separated by single blanks.
  std::string ExhibitionName() const;

  static constexpr auto Fields() {
    using Self = VehicleDetails;
    return std::tuple{VARKO_FIELD(id),
                      VARKO_FIELD(app_user_id),
                      VARKO_FIELD(unidade_id),
                      VARKO_FIELD(cliente_id),
                      VARKO_FIELD(situacao_id),
                      VARKO_FIELD(exibir_site),
                      VARKO_FIELD(ano_fabricacao),
                      VARKO_FIELD(ano_modelo),
                      VARKO_FIELD(cavalos_potencia),
                      VARKO_FIELD(quilometragem),
                      VARKO_FIELD(valor),
                      VARKO_FIELD(garantia_varko),
                      VARKO_FIELD(garantia),
                      VARKO_FIELD(inspecionado),
                      VARKO_FIELD(data_inspecao),
                      VARKO_FIELD(motor),
                      VARKO_FIELD(nome),
                      VARKO_FIELD(versao),
                      VARKO_FIELD(nome_versao),
                      VARKO_FIELD(interno_360_pasta),
                      VARKO_FIELD(externo_360_pasta),
                      VARKO_FIELD(aberto_360_pasta),
                      VARKO_FIELD(galeria),
                      VARKO_FIELD(galeria_link),
                      VARKO_FIELD(galeria_link_full),
                      VARKO_FIELD(galeria_link_small),
                      VARKO_FIELD(galeria_inspecao),
                      VARKO_FIELD(thumb_chat),
                      VARKO_FIELD(informacao_veiculo),
                      VARKO_FIELD(endereco_veiculo),
                      VARKO_FIELD(modelo_id),
                      VARKO_FIELD(combustivel_id),
                      VARKO_FIELD(cambio_id),
                      VARKO_FIELD(cor_externa_id),
                      VARKO_FIELD(marca_id),
                      VARKO_FIELD(modelo),
                      VARKO_FIELD(combustivel),
                      VARKO_FIELD(cambio),
                      VARKO_FIELD(cor_externa),
                      VARKO_FIELD(marca),
                      VARKO_FIELD(deeplink),
                      VARKO_FIELD(interno_360_imagem),
                      VARKO_FIELD(interno_360_imagem_link),
                      VARKO_FIELD(interno_360_imagem_link_full),
                      VARKO_FIELD(externo_360_imagens),
                      VARKO_FIELD(externo_360_imagens_link),
                      VARKO_FIELD(externo_360_imagens_link_full),
                      VARKO_FIELD(has_interno_360),
                      VARKO_FIELD(has_externo_360),
                      VARKO_FIELD(has_aberto_360),
                      VARKO_FIELD(processing_360),
                      VARKO_FIELD(avarias),
                      VARKO_FIELD(security),
                      VARKO_FIELD(comfort),
                      VARKO_FIELD(technology),
                      VARKO_FIELD(inspection),
                      VARKO_FIELD(isFavorite)};
  }

 private:
  bool _generatedGalleryLinks = false;
};

}  // namespace DatabaseModel
