/*
 * Answers the app's favourite calls on top of buyer_state, which keeps the marks. The add, remove
 * and check handlers first pass the request through Read, which either yields a valid user and
 * vehicle or a ready refusal. The listing handler needs only the user and turns the stored ids
 * back into vehicle entries.
 */
#include "tools/operator-sim/endpoints/BuyerState.h"
#include "tools/operator-sim/endpoints/Endpoints.h"

namespace operator_sim {

namespace {

using Json = nlohmann::ordered_json;

// The user and the known vehicle of a favourite call, or the feedback that refuses it.
struct FavoriteCall {
  // Both ids are meaningful only while `refusal` is empty; otherwise they stay 0.
  int user = 0;
  int vehicle = 0;
  std::optional<SimReply> refusal;
};

FavoriteCall Read(const ApiCall& call) {
  FavoriteCall read;
  auto user = RequestUser(call.request);
  auto id = IntField(call.request, "vehicle_id");
  // The user is checked first, so a request with both fields wrong is told "user not found".
  if (!user) {
    read.refusal = SimReply::Json(SuccessFeedback(false, "user not found").dump());
  } else if (!id || call.data.FindVehicle(*id) == nullptr) {
    read.refusal = SimReply::Json(SuccessFeedback(false, "vehicle not found").dump());
  } else {
    read.user = *user;
    read.vehicle = *id;
  }
  return read;
}

SimReply AddFavorite(const ApiCall& call) {
  FavoriteCall read = Read(call);
  if (read.refusal) return *read.refusal;
  // The namespace is spelled out because the handler has the same name as the function it calls.
  // The message tells a first mark from a repeated one.
  return SimReply::Json(SuccessFeedback(true, buyer_state::AddFavorite(call.state, read.user, read.vehicle)).dump());
}

SimReply RemoveFavorite(const ApiCall& call) {
  FavoriteCall read = Read(call);
  if (read.refusal) return *read.refusal;
  bool removed = buyer_state::RemoveFavorite(call.state, read.user, read.vehicle);
  // Removing a vehicle that isn't an active favourite, for instance a second time, reports failure
  // with "favorite-not-found".
  return SimReply::Json(SuccessFeedback(removed, removed ? "favorite-deactivated" : "favorite-not-found").dump());
}

SimReply CheckFavorite(const ApiCall& call) {
  FavoriteCall read = Read(call);
  // A refusal is not passed on: a missing user or unknown vehicle simply answers "no".
  bool favorite = !read.refusal && buyer_state::IsFavorite(call.state, read.user, read.vehicle);
  return SimReply::Text(favorite ? "yes" : "no");
}

// The user's favourites as list entries, in the order they were marked.
SimReply GetFavoriteVehicles(const ApiCall& call) {
  Json results = Json::array();
  if (auto user = RequestUser(call.request)) {
    for (int id : buyer_state::Favorites(call.state, *user)) {
      // Stored ids that the sample data doesn't know are skipped, so the list can be shorter than
      // the stored one. Without a valid user it is empty.
      if (const SampleVehicle* vehicle = call.data.FindVehicle(id)) results.push_back(vehicle->Cell(true));
    }
  }
  return SimReply::Json(Json{{"results", std::move(results)}}.dump());
}

}  // namespace

void RegisterFavoriteEndpoints(EndpointRegistry& registry) {
  registry.Add("Favorite/addFavorite", AddFavorite);
  registry.Add("Favorite/removeFavorite", RemoveFavorite);
  registry.Add("Favorite/checkFavorite", CheckFavorite);
  registry.Add("Favorite/getFavoriteVehicles", GetFavoriteVehicles);
}

}  // namespace operator_sim
