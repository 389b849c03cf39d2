/*
 * One flat record whose member names double as the JSON keys of the contract document. A caller
 * fills the members and passes the record to ToJson, which walks Fields() from top to bottom and
 * writes each entry, set or not. Nothing here validates, formats or relates the values, so
 * agreement between fields, such as an amount and its companion text, is up to the caller. ToJson
 * gives an empty string if writing throws, which differs from the text of a blank record.
 */
#pragma once

#include <string>
#include <tuple>

#include "core/model/JsonMapping.h"

namespace DatabaseModel {

// The contract record from which the contract-document service makes the seller's PDF; written
// whole, blank defaults included.
struct ContractInfo {
  // Numbers that nobody sets go out as 0 rather than being left out, so a blank record begins
  // {"user_id":0,"registro_id":0,"nome_contratante":"".
  int user_id = 0;
  int registro_id = 0;
  std::string nome_contratante;
  std::string cpf_contratante;
  std::string rg_contratante;
  std::string razao_social_contratante;
  std::string cnpj_contratante;
  std::string endereco_contratante;
  std::string bairro_contratante;
  std::string cidade_contratante;
  std::string uf_contratante;
  std::string cep_contratante;
  std::string email_contratante;
  std::string tel_celular_contratante;
  std::string marca_veiculo;
  std::string modelo_veiculo;
  std::string versao_veiculo;
  std::string cor_veiculo;
  std::string modelo_ano_veiculo;
  std::string fabricacao_ano_veiculo;
  std::string placa_veiculo;
  // Written as a bare JSON number without separators or currency sign: 45000 becomes 45000, not
  // "45000".
  int valor_oferta = 0;
  int valor_extenso_oferta = 0;
  int valor_liquido = 0;
  std::string garantia_inclusa;
  // Text, unlike the int amounts above, so it is written as the caller formatted it; when read
  // back, a JSON number under this key is ignored and the old text stays.
  std::string valor_garantia;
  std::string valor_extenso_garantia;
  std::string valor_sem_garantia;
  std::string valor_extenso_sem_garantia;
  std::string garantia_complemento;
  std::string valor_comissao_reais;
  std::string valor_extenso_comissao_reais;
  std::string valor_comissao_porcentagem;
  std::string valor_extenso_comissao_porcentagem;
  std::string porcentagem_comissao;
  std::string contratante_proprietario;
  // The default is one space, not an empty text, and goes out as " ". A test with empty() is
  // therefore false for an unset value.
  std::string aviso_nao_proprietario = " ";
  std::string ipva_pago;
  std::string veiculo_quitado;
  // This group also starts as single spaces, so a contract with none of these set still sends a
  // non-empty text for each key. Reading "" from JSON does replace the space.
  std::string nome_licenciado = " ";
  std::string cnpj_licenciado = " ";
  std::string endereco_licenciado = " ";
  std::string cidade_licenciado = " ";
  std::string uf_licenciado = " ";
  std::string cep_licenciado = " ";
  std::string email_licenciado = " ";
  std::string current_month;
  std::string country_code;
  std::string language;
  std::string currency_symbol;
  std::string currency_name;
  std::string currencies_name;
  std::string currency_cent;
  std::string currency_cents;
  // Goes out as "none" unless a caller assigns another text; clearing it to an empty string is not
  // the same as leaving it alone.
  std::string display_informacao_aceite = "none";

  static constexpr auto Fields() {
    using Self = ContractInfo;
    // The order here is the order of the keys in the output, so moving an entry changes the text
    // but not what can be read back. A new member needs an entry here as well as its declaration,
    // or it is silently left out. Listing a member twice stops the build once the record is
    // written, because WriteRecord asserts that the keys are unique.
    return std::tuple{VARKO_FIELD(user_id),
                      VARKO_FIELD(registro_id),
                      VARKO_FIELD(nome_contratante),
                      VARKO_FIELD(cpf_contratante),
                      VARKO_FIELD(rg_contratante),
                      VARKO_FIELD(razao_social_contratante),
                      VARKO_FIELD(cnpj_contratante),
                      VARKO_FIELD(endereco_contratante),
                      VARKO_FIELD(bairro_contratante),
                      VARKO_FIELD(cidade_contratante),
                      VARKO_FIELD(uf_contratante),
                      VARKO_FIELD(cep_contratante),
                      VARKO_FIELD(email_contratante),
                      VARKO_FIELD(tel_celular_contratante),
                      VARKO_FIELD(marca_veiculo),
                      VARKO_FIELD(modelo_veiculo),
                      VARKO_FIELD(versao_veiculo),
                      VARKO_FIELD(cor_veiculo),
                      VARKO_FIELD(modelo_ano_veiculo),
                      VARKO_FIELD(fabricacao_ano_veiculo),
                      VARKO_FIELD(placa_veiculo),
                      VARKO_FIELD(valor_oferta),
                      VARKO_FIELD(valor_extenso_oferta),
                      VARKO_FIELD(valor_liquido),
                      VARKO_FIELD(garantia_inclusa),
                      VARKO_FIELD(valor_garantia),
                      VARKO_FIELD(valor_extenso_garantia),
                      VARKO_FIELD(valor_sem_garantia),
                      VARKO_FIELD(valor_extenso_sem_garantia),
                      VARKO_FIELD(garantia_complemento),
                      VARKO_FIELD(valor_comissao_reais),
                      VARKO_FIELD(valor_extenso_comissao_reais),
                      VARKO_FIELD(valor_comissao_porcentagem),
                      VARKO_FIELD(valor_extenso_comissao_porcentagem),
                      VARKO_FIELD(porcentagem_comissao),
                      VARKO_FIELD(contratante_proprietario),
                      VARKO_FIELD(aviso_nao_proprietario),
                      VARKO_FIELD(ipva_pago),
                      VARKO_FIELD(veiculo_quitado),
                      VARKO_FIELD(nome_licenciado),
                      VARKO_FIELD(cnpj_licenciado),
                      VARKO_FIELD(endereco_licenciado),
                      VARKO_FIELD(cidade_licenciado),
                      VARKO_FIELD(uf_licenciado),
                      VARKO_FIELD(cep_licenciado),
                      VARKO_FIELD(email_licenciado),
                      VARKO_FIELD(current_month),
                      VARKO_FIELD(country_code),
                      VARKO_FIELD(language),
                      VARKO_FIELD(currency_symbol),
                      VARKO_FIELD(currency_name),
                      VARKO_FIELD(currencies_name),
                      VARKO_FIELD(currency_cent),
                      VARKO_FIELD(currency_cents),
                      VARKO_FIELD(display_informacao_aceite)};
  }
};

}  // namespace DatabaseModel
