/*
 * Models two sale documents, a contract and a withdrawal term, on one shared base. The base ties a
 * document to a vehicle and three users and records who accepted it; each derived type adds the
 * document's address, the address of a newly generated one and separate acceptance flags for the
 * latter. The two sets of flags are independent members, so setting one leaves the other as it
 * was.
 */
#pragma once

#include <string>
#include <tuple>

#include "core/model/JsonMapping.h"

namespace DatabaseModel {

// The common part of the two sale documents that the buyer, the seller and the company accept.
struct VehicleBaseContract {
  int id = 0;
  int vehicle_id = 0;
  int varko_user_id = 0;
  int seller_user_id = 0;
  int buyer_user_id = 0;
  bool accepted_by_varko = false;
  bool accepted_by_seller = false;
  bool accepted_by_buyer = false;

  static constexpr auto Fields() {
    using Self = VehicleBaseContract;
    return std::tuple{VARKO_FIELD(id),                VARKO_FIELD(vehicle_id),         VARKO_FIELD(varko_user_id),
                      VARKO_FIELD(seller_user_id),    VARKO_FIELD(buyer_user_id),      VARKO_FIELD(accepted_by_varko),
                      VARKO_FIELD(accepted_by_seller), VARKO_FIELD(accepted_by_buyer)};
  }
};

struct VehicleSaleContract : VehicleBaseContract {
  bool new_contract_generated = false;
  std::string contract_url;
  std::string new_contract_url;
  bool new_contract_accepted_by_varko = false;
  bool new_contract_accepted_by_seller = false;
  bool new_contract_accepted_by_buyer = false;

  static constexpr auto Fields() {
    using Self = VehicleSaleContract;
    // The base entries come first: 8 from VehicleBaseContract plus 6 here give 14.
    return std::tuple_cat(VehicleBaseContract::Fields(),
                          std::tuple{VARKO_FIELD(new_contract_generated), VARKO_FIELD(contract_url),
                                     VARKO_FIELD(new_contract_url), VARKO_FIELD(new_contract_accepted_by_varko),
                                     VARKO_FIELD(new_contract_accepted_by_seller),
                                     VARKO_FIELD(new_contract_accepted_by_buyer)});
  }
};

// The new term has flags for the company and the buyer but none for the seller, although the
// inherited accepted_by_seller is still there. Code shared with VehicleSaleContract cannot count
// on a third new flag.
struct VehicleWithdrawalTerm : VehicleBaseContract {
  bool new_term_generated = false;
  std::string term_url;
  std::string new_term_url;
  bool new_term_accepted_by_varko = false;
  bool new_term_accepted_by_buyer = false;

  static constexpr auto Fields() {
    using Self = VehicleWithdrawalTerm;
    return std::tuple_cat(VehicleBaseContract::Fields(),
                          std::tuple{VARKO_FIELD(new_term_generated), VARKO_FIELD(term_url), VARKO_FIELD(new_term_url),
                                     VARKO_FIELD(new_term_accepted_by_varko),
                                     VARKO_FIELD(new_term_accepted_by_buyer)});
  }
};

}  // namespace DatabaseModel
