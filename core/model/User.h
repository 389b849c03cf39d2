/*
 * Models a user's account, permissions and unit data as one flat record, with a static Fields()
 * tuple naming its members for the mapping. The constructors with parameters fill just a few
 * identity fields and leave the rest at their defaults, so a user built that way has id 0 and is
 * not authenticated until something else sets it.
 */
#pragma once

#include <string>
#include <tuple>

#include "core/model/JsonMapping.h"
#include "core/model/ServerEnums.h"

namespace DatabaseModel {

// The signed-in user as the server sends it and as the local user file holds it.
struct User {
  int id = 0;
  std::string cnh;
  std::string name;
  std::string email;
  std::string password;
  std::string phone;
  bool is_authenticated = false;
  int unidade_id = 0;
  bool usuario_varko = false;
  // The braces give the value 0, which is none of UserMode's enumerators (Normal is 1, Studio is
  // 2), so a user without a mode equals neither.
  UserMode current_mode{};
  bool change_app_mode = false;
  bool exterior_360 = false;
  bool panoramic_interior = false;
  bool warranty_edit = false;
  bool commission_edit = false;
  bool overwrite_user_info = false;
  bool ignore_vehicle_standards = false;
  bool answer_chat = false;
  std::string razao_social_unidade;
  std::string cnpj_unidade;
  std::string email_unidade;
  std::string endereco_unidade;
  std::string cep_unidade;
  std::string cidade_unidade;
  std::string uf_unidade;
  bool no_process = false;
  // Also 0 until set: a fresh user is neither Buyer (1) nor Seller (2).
  UserType type{};
  std::string uuid;
  std::string device_name;
  std::string device_model;
  std::string confirmation_picture;
  std::string vehicle_register_code;
  int vehicle_request_id = 0;

  User() = default;
  // Explicit keeps a plain string from being taken for a user.
  explicit User(std::string emailAddress) : email(std::move(emailAddress)) {}
  // All four parameters are strings, so swapped arguments still compile; the order is name, email,
  // password, phone.
  User(std::string fullName, std::string emailAddress, std::string typedPassword, std::string phoneNumber)
      : name(std::move(fullName)),
        email(std::move(emailAddress)),
        password(std::move(typedPassword)),
        phone(std::move(phoneNumber)) {}

  static constexpr auto Fields() {
    using Self = User;
    // A new member has to be added here as well, or the list does not mention it.
    return std::tuple{
        VARKO_FIELD(id), VARKO_FIELD(cnh), VARKO_FIELD(name), VARKO_FIELD(email), VARKO_FIELD(password),
        VARKO_FIELD(phone), VARKO_FIELD(is_authenticated), VARKO_FIELD(unidade_id), VARKO_FIELD(usuario_varko),
        VARKO_FIELD(current_mode), VARKO_FIELD(change_app_mode), VARKO_FIELD(exterior_360),
        VARKO_FIELD(panoramic_interior), VARKO_FIELD(warranty_edit), VARKO_FIELD(commission_edit),
        VARKO_FIELD(overwrite_user_info), VARKO_FIELD(ignore_vehicle_standards), VARKO_FIELD(answer_chat),
        VARKO_FIELD(razao_social_unidade), VARKO_FIELD(cnpj_unidade), VARKO_FIELD(email_unidade),
        VARKO_FIELD(endereco_unidade), VARKO_FIELD(cep_unidade), VARKO_FIELD(cidade_unidade),
        VARKO_FIELD(uf_unidade), VARKO_FIELD(no_process), VARKO_FIELD(type), VARKO_FIELD(uuid),
        VARKO_FIELD(device_name), VARKO_FIELD(device_model), VARKO_FIELD(confirmation_picture),
        VARKO_FIELD(vehicle_register_code), VARKO_FIELD(vehicle_request_id)};
  }
};

}  // namespace DatabaseModel
