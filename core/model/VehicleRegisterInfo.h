#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/model/ContractInfo.h"
#include "core/model/JsonMapping.h"
#include "core/model/ServerEnums.h"
#include "core/model/User.h"
#include "core/model/VehicleFlaw.h"

namespace DatabaseModel {

// One registration as the wizard fills it and the server keeps it. `contract_info`,
// `client_user`, `garantia_pavento` and `garantia_premium_pavento` are client state, never sent.
struct VehicleRegisterInfo {
  int id = 0;
  int app_user_id = 0;
  int vehicle_id = 0;
  int unidade_id = 0;
  int client_user_id = 0;
  std::string language;
  CountryCode country_code = CountryCode::BR;
  bool finished = false;
  bool deleted = false;
  int current_step = 0;
  std::string name;
  std::string email;
  std::string phone;
  float commission = 0.0f;
  int commission_value = 0;
  bool custom_commission = false;
  bool fixed_commission = false;
  std::string cnh_filename;
  std::string crlv_filename;
  std::string rg;
  std::string cpf;
  std::string cnpj;
  std::string cep;
  std::string state;
  std::string city;
  std::string neighborhood;
  std::string street;
  std::string street_number;
  std::string complement;
  bool owner_is_cnpj = false;
  std::string plate;
  std::string fabrication_year;
  std::string model_year;
  std::string motor;
  std::string kilometragem;
  std::string value;
  std::string net_value;
  int brand_id = 0;
  int model_id = 0;
  int version_id = 0;
  int fuel_id = 0;
  int color_id = 0;
  int gearbox_id = 0;
  std::string brand_name;
  std::string model_name;
  std::string version_name;
  std::string fuel_name;
  std::string color_name;
  std::string gearbox_name;
  bool extra_key = false;
  bool vehicle_manual = false;
  bool user_is_owner = false;
  bool paid_off = false;
  bool paid_ipva = false;
  bool armored_vehicle = false;
  bool factory_warranty = false;
  bool varko_warranty = false;
  int warranty_value = 0;
  std::vector<VehicleFlaw> flaws;
  bool pictures_from_gallery = false;
  bool has_panoramic_interior = false;
  std::string panoramic_interior_filename;
  std::vector<std::string> exterior_gallery;
  std::vector<std::string> interior_gallery;
  std::vector<std::string> extras_gallery;
  std::vector<std::string> exterior_360_gallery;
  std::vector<std::string> panoramic_interior_gallery;
  int current_exterior_picture = 0;
  int current_interior_picture = 0;
  int current_extras_picture = 0;
  int current_photo_360_exterior = 0;
  int current_panoramic_picture = 0;
  bool contract_accepted = false;
  std::string contract_url;
  ContractInfo contract_info;
  bool user_is_owner_answered = false;
  bool owner_is_cnpj_answered = false;
  bool extra_key_answered = false;
  bool vehicle_manual_answered = false;
  bool paid_off_answered = false;
  bool paid_ipva_answered = false;
  bool armored_vehicle_answered = false;
  bool factory_warranty_answered = false;
  bool pictures_from_gallery_answered = false;
  int request_id = 0;
  User client_user;
  bool garantia_pavento = false;
  bool garantia_premium_pavento = false;

  VehicleRegisterInfo() = default;
  explicit VehicleRegisterInfo(int unitId) : unidade_id(unitId) {}

  static constexpr auto Fields() {
    using Self = VehicleRegisterInfo;
    return std::tuple{VARKO_FIELD(id),
                      VARKO_FIELD(app_user_id),
                      VARKO_FIELD(vehicle_id),
                      VARKO_FIELD(unidade_id),
                      VARKO_FIELD(client_user_id),
                      VARKO_FIELD(language),
                      VARKO_FIELD(country_code),
                      VARKO_FIELD(finished),
                      VARKO_FIELD(deleted),
                      VARKO_FIELD(current_step),
                      VARKO_FIELD(name),
                      VARKO_FIELD(email),
                      VARKO_FIELD(phone),
                      VARKO_FIELD(commission),
                      VARKO_FIELD(commission_value),
                      VARKO_FIELD(custom_commission),
                      VARKO_FIELD(fixed_commission),
                      VARKO_FIELD(cnh_filename),
                      VARKO_FIELD(crlv_filename),
                      VARKO_FIELD(rg),
                      VARKO_FIELD(cpf),
                      VARKO_FIELD(cnpj),
                      VARKO_FIELD(cep),
                      VARKO_FIELD(state),
                      VARKO_FIELD(city),
                      VARKO_FIELD(neighborhood),
                      VARKO_FIELD(street),
                      VARKO_FIELD(street_number),
                      VARKO_FIELD(complement),
                      VARKO_FIELD(owner_is_cnpj),
                      VARKO_FIELD(plate),
                      VARKO_FIELD(fabrication_year),
                      VARKO_FIELD(model_year),
                      VARKO_FIELD(motor),
                      VARKO_FIELD(kilometragem),
                      VARKO_FIELD(value),
                      VARKO_FIELD(net_value),
                      VARKO_FIELD(brand_id),
                      VARKO_FIELD(model_id),
                      VARKO_FIELD(version_id),
                      VARKO_FIELD(fuel_id),
                      VARKO_FIELD(color_id),
                      VARKO_FIELD(gearbox_id),
                      VARKO_FIELD(brand_name),
                      VARKO_FIELD(model_name),
                      VARKO_FIELD(version_name),
                      VARKO_FIELD(fuel_name),
                      VARKO_FIELD(color_name),
                      VARKO_FIELD(gearbox_name),
                      VARKO_FIELD(extra_key),
                      VARKO_FIELD(vehicle_manual),
                      VARKO_FIELD(user_is_owner),
                      VARKO_FIELD(paid_off),
                      VARKO_FIELD(paid_ipva),
                      VARKO_FIELD(armored_vehicle),
                      VARKO_FIELD(factory_warranty),
                      VARKO_FIELD(varko_warranty),
                      VARKO_FIELD(warranty_value),
                      VARKO_FIELD(flaws),
                      VARKO_FIELD(pictures_from_gallery),
                      VARKO_FIELD(has_panoramic_interior),
                      VARKO_FIELD(panoramic_interior_filename),
                      VARKO_FIELD(exterior_gallery),
                      VARKO_FIELD(interior_gallery),
                      VARKO_FIELD(extras_gallery),
                      VARKO_FIELD(exterior_360_gallery),
                      VARKO_FIELD(panoramic_interior_gallery),
                      VARKO_FIELD(current_exterior_picture),
                      VARKO_FIELD(current_interior_picture),
                      VARKO_FIELD(current_extras_picture),
                      VARKO_FIELD(current_photo_360_exterior),
                      VARKO_FIELD(current_panoramic_picture),
                      VARKO_FIELD(contract_accepted),
                      VARKO_FIELD(contract_url),
                      VARKO_FIELD(user_is_owner_answered),
                      VARKO_FIELD(owner_is_cnpj_answered),
                      VARKO_FIELD(extra_key_answered),
                      VARKO_FIELD(vehicle_manual_answered),
                      VARKO_FIELD(paid_off_answered),
                      VARKO_FIELD(paid_ipva_answered),
                      VARKO_FIELD(armored_vehicle_answered),
                      VARKO_FIELD(factory_warranty_answered),
                      VARKO_FIELD(pictures_from_gallery_answered),
                      VARKO_FIELD(request_id)};
  }
};

struct VehiclesRegisterList {
  std::vector<VehicleRegisterInfo> results;

  static constexpr auto Fields() {
    using Self = VehiclesRegisterList;
    return std::tuple{VARKO_FIELD(results)};
  }
};

// The whole JSON body of the registration PUTs. The language and country names are those in use
// when the envelope is made; the caller takes them from the translations and account managers.
struct RegisterInfoToSend {
  VehicleRegisterInfo register_data;
  User user;
  int vehicle_id = 0;
  std::string language;
  std::string country;

  RegisterInfoToSend() = default;
  RegisterInfoToSend(VehicleRegisterInfo registration, std::string languageName, std::string countryName)
      : register_data(std::move(registration)), language(std::move(languageName)), country(std::move(countryName)) {}

  static constexpr auto Fields() {
    using Self = RegisterInfoToSend;
    return std::tuple{VARKO_FIELD(register_data), VARKO_FIELD(user), VARKO_FIELD(vehicle_id), VARKO_FIELD(language),
                      VARKO_FIELD(country)};
  }
};

}  // namespace DatabaseModel
