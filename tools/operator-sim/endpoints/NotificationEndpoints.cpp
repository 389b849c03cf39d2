#include "tools/operator-sim/endpoints/BuyerState.h"
#include "tools/operator-sim/endpoints/Endpoints.h"

namespace operator_sim {

namespace {

using Json = nlohmann::ordered_json;

// {"notifications": [...]}: the user's notifications of that type not yet viewed, newest first.
SimReply GetByType(const ApiCall& call) {
  Json pending = Json::array();
  auto user = RequestUser(call.request);
  auto type = IntField(call.request, "type");
  if (user && type) pending = buyer_state::PendingNotifications(call.state, *user, *type);
  return SimReply::Json(Json{{"notifications", std::move(pending)}}.dump());
}

SimReply SetViewed(const ApiCall& call) {
  auto id = IntField(call.request, "id");
  bool found = id && buyer_state::SetViewed(call.state, *id);
  return SimReply::Json(SuccessFeedback(found, found ? "" : "notification not found").dump());
}

// A registration contract can still be accepted while its notification is stored and not viewed.
SimReply CheckIfContractIsValid(const ApiCall& call) {
  auto registerId = IntField(call.request, "register_id");
  auto id = IntField(call.request, "notification_id");
  if (!registerId || *registerId <= 0) return SimReply::Json(SuccessFeedback(false, "register_deleted").dump());
  bool pending = id && buyer_state::IsPending(call.state, *id);
  return SimReply::Json(SuccessFeedback(pending, pending ? "" : "contract_not_found").dump());
}

SimReply SetDeleted(const ApiCall& call) {
  auto id = IntField(call.request, "id");
  bool found = id && buyer_state::SetViewed(call.state, *id);
  return SimReply::Json(SuccessFeedback(found, found ? "" : "notification not found").dump());
}

// The recently opened vehicles of a signed-in user: the vehicles whose cached pictures stay.
SimReply GetRecentsCache(const ApiCall& call) {
  auto user = RequestUser(call.request);
  Json reply;
  reply["success"] = user.has_value();
  reply["recents"] = user ? buyer_state::Recents(call.state, *user) : std::vector<int>{};
  return SimReply::Json(reply.dump());
}

}  // namespace

void RegisterNotificationEndpoints(EndpointRegistry& registry) {
  registry.Add("Notification/getByType", GetByType);
  registry.Add("Notification/setViewed", SetViewed);
  registry.Add("Notification/setDeleted", SetDeleted);
  registry.Add("Notification/CheckIfContractIsValid", CheckIfContractIsValid);
  registry.Add("User/getRecentsCache", GetRecentsCache);
}

}  // namespace operator_sim
