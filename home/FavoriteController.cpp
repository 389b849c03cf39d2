#include "home/FavoriteController.h"

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/text/LocalizationManager.h"

namespace varko {

int FavoriteController::UserId() const {
  auto* accounts = app() ? app()->Get<AccountsContract>() : nullptr;
  return accounts && accounts->HasUser() ? accounts->UserId() : -1;
}

void FavoriteController::getFavoriteVehicles(int userId, HomeRequests::OnList onResponse, HomeRequests::OnError onError) {
  auto* accounts = app() ? app()->Get<AccountsContract>() : nullptr;
  const auto country = accounts ? accounts->CurrentCountry() : DatabaseModel::CountryCode::BR;
  const auto language = LocalizationManager::GetCountryLanguage(static_cast<LocalizationManager::CountryCode>(country));
  HomeRequests::GetFavoriteVehicles(*this, userId, std::string(LocalizationManager::LanguageName(language)),
                                    std::move(onResponse), std::move(onError));
}

void FavoriteController::checkFavorite(HomeRequests::OnOk onResponse, int userId, int vehicleId) {
  HomeRequests::CheckFavorite(*this, userId, vehicleId, std::move(onResponse));
}

void FavoriteController::addFavorite(HomeRequests::OnOk onResponse, int userId, int vehicleId) {
  HomeRequests::AddFavorite(*this, userId, vehicleId, std::move(onResponse));
}

void FavoriteController::removeFavorite(HomeRequests::OnOk onResponse, int userId, int vehicleId) {
  HomeRequests::RemoveFavorite(*this, userId, vehicleId, std::move(onResponse));
}

}  // namespace varko
