/*
 * Sends the favourites requests and turns each raw reply into a typed callback through
 * HomeReplies. The list request carries the user and a language; the three single-vehicle calls
 * share one pair of fields and differ in their endpoint and in how the reply is read. No result is
 * kept here, so the caller learns the outcome only through the callbacks it passes.
 */
#include "home/FavoriteController.h"

#include "core/app/Country.h"
#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/net/Database.h"
#include "core/text/LocalizationManager.h"

namespace varko {

// The pointers are tested before HasUser, so a missing app or accounts contract gives the same -1
// as being signed out.
int FavoriteController::UserId() const {
  auto* accounts = app() ? app()->Get<AccountsContract>() : nullptr;
  return accounts && accounts->HasUser() ? accounts->UserId() : -1;
}

void FavoriteController::getFavoriteVehicles(int userId, HomeReplies::OnList onResponse, HomeReplies::OnError onError) {
  const auto language = LocalizationManager::GetCountryLanguage(CurrentCountry(runtime()));
  SqlParameters fields;
  fields.Set("user_id", std::to_string(userId));
  fields.Set("language", std::string(LocalizationManager::LanguageName(language)));
  Database::Post(*this, "Favorite/getFavoriteVehicles", fields,
                 [this, onResponse = std::move(onResponse), onError = std::move(onError)](const Reply& reply) {
                   // With an empty onError, ReadVehicleList reports a failed request as
                   // onResponse(false) instead.
                   HomeReplies::ReadVehicleList(runtime(), reply, onResponse, onError);
                 });
}

void FavoriteController::checkFavorite(HomeReplies::OnOk onResponse, int userId, int vehicleId) {
  Database::Post(*this, "Favorite/checkFavorite", HomeReplies::FavoriteFields(userId, vehicleId),
                 [onResponse](const Reply& reply) {
                   const std::optional<bool> favourite = HomeReplies::Checked(reply);
                   // A failed or unrecognised reply makes no call at all, so a caller must not
                   // wait for an answer.
                   if (onResponse && favourite) onResponse(*favourite);
                 });
}

void FavoriteController::addFavorite(HomeReplies::OnOk onResponse, int userId, int vehicleId) {
  Database::Post(*this, "Favorite/addFavorite", HomeReplies::FavoriteFields(userId, vehicleId),
                 [onResponse](const Reply& reply) {
                   if (onResponse) onResponse(HomeReplies::Added(reply));
                 });
}

void FavoriteController::removeFavorite(HomeReplies::OnOk onResponse, int userId, int vehicleId) {
  Database::Post(*this, "Favorite/removeFavorite", HomeReplies::FavoriteFields(userId, vehicleId),
                 [onResponse](const Reply& reply) {
                   if (onResponse) onResponse(HomeReplies::Removed(reply));
                 });
}

}  // namespace varko
