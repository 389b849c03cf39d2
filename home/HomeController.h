#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/model/ObjectList.h"
#include "core/model/VehicleCellDetails.h"
#include "core/net/VehicleManager.h"
#include "core/ui/ControllerBase.h"
#include "home/HomeReplies.h"

namespace varko {

class HomeView;

// The home screen's server requests (recent offer ids, pages of vehicles, favourites, recently
// viewed vehicles), the registration calls, the screen's retry timer, the count of released
// thumbnails (memory is freed at every 50) and the clean-up of the vehicle image cache.
class HomeController : public Controller<HomeView> {
 public:
  static constexpr int TEXTURES_PER_CLEAN = 50;
  using OnIds = std::function<void(bool ok, std::optional<DatabaseModel::ObjectList> ids)>;

  void Init();

  // Runs a held deep link or, when there is none, a held tapped notification; whether one ran.
  bool RunHeldAction();
  void MarkAppInitialised();

  void AddTextureToUnload();
  void ResetTexturesToUnload() { _texturesToUnload = 0; }
  int texturesToUnload() const { return _texturesToUnload; }

  void GoToVehicleRegisterOnBoard();
  void getRegisterInfo(std::function<void(bool hasRegistration)> onResponse, HomeReplies::OnError onError);
  // Recently viewed vehicles of the signed-in user; the image cache keeps only theirs.
  void getUserRecentsCache(std::function<void(bool ok, std::vector<int> ids)> onResponse);
  void getRecentIds(OnIds onResponse, HomeReplies::OnError onError);
  void getVehicleList(HomeReplies::OnList onResponse, const DatabaseModel::ObjectList& vehicleIds);
  void getFavoriteVehicles(HomeReplies::OnList onResponse, int userId);
  void addFavorite(HomeReplies::OnOk onResponse, int userId, int vehicleId);
  void removeFavorite(HomeReplies::OnOk onResponse, int userId, int vehicleId);

  // Deletes the cached pictures (all kinds but the list and chat thumbnails) of every vehicle
  // folder not named by `ids`; false when a folder's name is not a vehicle id (it stops there).
  bool CheckAndClearDirectories(const std::vector<int>& ids);
  bool DeleteVehicleCache(const std::string& directory);
  void DeleteVehicleDirectory(VehicleManager::VehicleImageType kind, int vehicleId);

  // Hides the loading overlay, then calls `callback` after `seconds` unless the screen closed.
  void WaitFor(double seconds, std::function<void()> callback);

  // The random source of the feed's order; tests seed it.
  std::mt19937& random() { return _random; }
  void SeedRandom(unsigned seed) { _random.seed(seed); }

  // The signed-in user's id, -1 when nobody is signed in.
  int UserId() const;
  bool HasUser() const;
  std::string LanguageName() const;

 private:
  int _texturesToUnload = 0;
  std::mt19937 _random{std::random_device{}()};
};

}  // namespace varko
