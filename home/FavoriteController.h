#pragma once

#include "core/ui/ControllerBase.h"
#include "home/HomeReplies.h"

namespace varko {

class FavoriteView;

// The favourites screen's request and the favourite calls (mark, unmark, check). "language" is
// that of the user's country, not the language shown.
class FavoriteController : public Controller<FavoriteView> {
 public:
  void Init() {}
  void getFavoriteVehicles(int userId, HomeReplies::OnList onResponse, HomeReplies::OnError onError);
  void checkFavorite(HomeReplies::OnOk onResponse, int userId, int vehicleId);
  void addFavorite(HomeReplies::OnOk onResponse, int userId, int vehicleId);
  void removeFavorite(HomeReplies::OnOk onResponse, int userId, int vehicleId);
  // The signed-in user's id, -1 when nobody is signed in.
  int UserId() const;
};

}  // namespace varko
