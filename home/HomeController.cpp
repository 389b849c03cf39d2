/*
 * Carries out the home screen's server requests and cleans up the cached vehicle pictures.
 * Requests go out through Database::Post, and their replies reach the screen as an ok flag with
 * data or as an error text. The reply with the recently viewed ids also drives the cache clean-up,
 * which removes the pictures of vehicles not among them. The only state kept between calls is a
 * counter of released textures and the random generator.
 */
#include "home/HomeController.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "core/app/Country.h"
#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/Contracts.h"
#include "core/model/AppRecords.h"
#include "core/net/Database.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace varko {

namespace fs = std::filesystem;
using ImageType = VehicleManager::VehicleImageType;

void HomeController::Init() { _texturesToUnload = 0; }

// The deep link is tried first, and when it runs the notification is not even looked at, so at
// most one held action runs per call.
bool HomeController::RunHeldAction() {
  AppManager* app = this->app();
  if (!app) return false;
  if (auto* links = app->Get<DeepLinksContract>(); links && links->CheckIfExecuteBranch()) return true;
  auto* notifications = app->Get<NotificationsContract>();
  return notifications && notifications->CheckHasNotification();
}

void HomeController::MarkAppInitialised() { AppContext::Of(runtime()).appWasInit = true; }

int HomeController::UserId() const {
  AppManager* a = app();
  auto* accounts = a ? a->Get<AccountsContract>() : nullptr;
  return accounts && accounts->HasUser() ? accounts->UserId() : -1;
}

bool HomeController::HasUser() const {
  AppManager* a = app();
  auto* accounts = a ? a->Get<AccountsContract>() : nullptr;
  return accounts && accounts->HasUser();
}

// Without a localization manager the name is that of pt_br, so requests still carry a language.
std::string HomeController::LanguageName() const {
  AppManager* a = app();
  LocalizationManager* lm = a ? a->GetLocalizationManager() : nullptr;
  return std::string(LocalizationManager::LanguageName(lm ? lm->CurrentLanguage()
                                                          : LocalizationManager::AppLanguage::pt_br));
}

void HomeController::AddTextureToUnload() {
  // The counter is raised before the test: calls 1 to 49 return here, the 50th cleans the memory
  // and starts again from zero.
  if (++_texturesToUnload < TEXTURES_PER_CLEAN) return;
  ContentManager::CleanMemory(runtime());
  _texturesToUnload = 0;
}

void HomeController::GoToVehicleRegisterOnBoard() {
  if (auto* registration = app() ? app()->Get<RegistrationContract>() : nullptr) registration->GoToVehicleRegister();
}

// Without a registration contract the answer is false and comes before this method returns, so
// callers must be ready for an immediate callback.
void HomeController::getRegisterInfo(std::function<void(bool)> onResponse, HomeReplies::OnError onError) {
  auto* registration = app() ? app()->Get<RegistrationContract>() : nullptr;
  if (!registration) {
    if (onResponse) onResponse(false);
    return;
  }
  // The contract gets a handle to this controller, and both callbacks are dropped if it is gone or
  // inactive by the time the answer comes.
  auto self = handle();
  registration->GetRegisterInfo(
      [self, onResponse](bool has) {
        if (Component* c = self.Get(); c && c->isActiveAndEnabled() && onResponse) onResponse(has);
      },
      [self, onError](const std::string& message) {
        if (Component* c = self.Get(); c && c->isActiveAndEnabled() && onError) onError(message);
      });
}

void HomeController::getUserRecentsCache(std::function<void(bool, std::vector<int>)> onResponse) {
  if (!HasUser()) {
    if (onResponse) onResponse(false, {});
    return;
  }
  SqlParameters fields;
  fields.Set("user_id", std::to_string(UserId()));
  Database::Post(*this, "User/getRecentsCache", fields, [this, onResponse](const Reply& reply) {
    if (!onResponse) return;
    if (reply.IsFailure()) return onResponse(false, {});
    auto feedback = reply.ReadRecord<DatabaseModel::RecentsFeedback>();
    if (!feedback) return onResponse(false, {});
    // An empty list skips the clean-up, because with no ids every folder would count as unlisted
    // and lose its pictures. If a folder name stops the clean-up, the whole request is reported as
    // failed even though the ids were read.
    if (!feedback->recents.empty() && !CheckAndClearDirectories(feedback->recents)) return onResponse(false, {});
    onResponse(true, feedback->recents);
  });
}

void HomeController::getRecentIds(OnIds onResponse, HomeReplies::OnError onError) {
  SqlParameters fields;
  fields.Set("user_id", std::to_string(UserId()));
  fields.Set("country", std::string(DatabaseModel::CountryCodeName(CurrentCountry(runtime()))));
  Database::Post(*this, "Search/getLastVehicles", fields, [this, onResponse, onError](const Reply& reply) {
    if (reply.IsFailure()) {
      if (onError)
        onError(reply.IsConnectionError() ? ContentManager::GetStandardConnectionErrorMessage(runtime())
                                          : ContentManager::GetStandardServerErrorMessage(runtime()));
      return;
    }
    auto ids = reply.ReadRecord<DatabaseModel::ObjectList>();
    // An unreadable reply gives false with no ids. Moving from an optional does not change
    // has_value, so the order in which the two arguments are evaluated does not matter.
    if (onResponse) onResponse(ids.has_value(), std::move(ids));
  });
}

void HomeController::getVehicleList(HomeReplies::OnList onResponse, const DatabaseModel::ObjectList& vehicleIds) {
  // Only the ids are copied into a fresh list, so whatever else the caller's list holds is not
  // sent.
  DatabaseModel::ObjectList page;
  page.int_values = vehicleIds.int_values;
  SqlParameters fields;
  fields.Set("vehicle_ids", DatabaseModel::ToJson(page));
  fields.Set("user_id", std::to_string(UserId()));
  fields.Set("language", LanguageName());
  Database::Post(*this, "Search/getVehicles", fields, [this, onResponse](const Reply& reply) {
    // No error callback is passed, so failed and unreadable replies both arrive as ok = false.
    if (onResponse) HomeReplies::ReadVehicleList(runtime(), reply, onResponse);
  });
}

void HomeController::getFavoriteVehicles(HomeReplies::OnList onResponse, int userId) {
  SqlParameters fields;
  fields.Set("user_id", std::to_string(userId));
  // This is the language currently shown, whereas FavoriteController sends the language of the
  // user's country to the same endpoint.
  fields.Set("language", LanguageName());
  Database::Post(*this, "Favorite/getFavoriteVehicles", fields, [this, onResponse](const Reply& reply) {
    if (onResponse) HomeReplies::ReadVehicleList(runtime(), reply, onResponse);
  });
}

void HomeController::addFavorite(HomeReplies::OnOk onResponse, int userId, int vehicleId) {
  Database::Post(*this, "Favorite/addFavorite", HomeReplies::FavoriteFields(userId, vehicleId),
                 [onResponse](const Reply& reply) {
                   if (onResponse) onResponse(HomeReplies::Added(reply));
                 });
}

void HomeController::removeFavorite(HomeReplies::OnOk onResponse, int userId, int vehicleId) {
  Database::Post(*this, "Favorite/removeFavorite", HomeReplies::FavoriteFields(userId, vehicleId),
                 [onResponse](const Reply& reply) {
                   if (onResponse) onResponse(HomeReplies::Removed(reply));
                 });
}

bool HomeController::CheckAndClearDirectories(const std::vector<int>& ids) {
  const fs::path folder = fs::path(ContentManager::TempPath(runtime())) / "vehicles";
  std::error_code ec;
  // No cache folder means nothing to clear, which counts as success. The error_code form reports a
  // file system problem without throwing.
  if (!fs::is_directory(folder, ec)) return true;
  // The names are gathered before anything is deleted, so the directory is not changed while it is
  // being walked.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_directory(ec)) names.push_back(entry.path().filename().string());
  // Sorting fixes the order of deletion, and so which folders are already done if a bad name stops
  // the loop. It is text order: "10" comes before "9".
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    // Ids are compared as text. With ids 12 and 40 and folders "12" and "33", only "33" is
    // cleared; a folder named "012" would not match 12.
    const bool listed = std::any_of(ids.begin(), ids.end(), [&](int id) { return std::to_string(id) == name; });
    if (!listed && !DeleteVehicleCache(name)) return false;
  }
  return true;
}

bool HomeController::DeleteVehicleCache(const std::string& directory) {
  int id = 0;
  const char* end = directory.data() + directory.size();
  auto [ptr, ec] = std::from_chars(directory.data(), end, id);
  // The whole name must be a number that fits an int: "12a" parses as 12 but leaves ptr before the
  // end, so it is refused and nothing is deleted for it.
  if (ec != std::errc() || ptr != end || directory.empty()) {
    Log::Error("vehicle cache folder is not a vehicle id: " + directory);
    return false;
  }
  // Each kind has its own directory, so the vehicle's pictures are removed kind by kind.
  for (ImageType kind : {ImageType::EXTERIOR_360_FULL, ImageType::INTERIOR_360_FULL, ImageType::GALLERY_FULL,
                         ImageType::FLAWS_FULL, ImageType::GALLERY_THUMB, ImageType::EXTERIOR_360,
                         ImageType::INTERIOR_360, ImageType::GALLERY, ImageType::FLAWS})
    DeleteVehicleDirectory(kind, id);
  return true;
}

void HomeController::DeleteVehicleDirectory(ImageType kind, int vehicleId) {
  const fs::path folder = fs::path(ContentManager::TempPath(runtime())) / VehicleManager::GetImageDirectory(kind, vehicleId);
  std::error_code ec;
  // A deletion error is dropped, so a true from DeleteVehicleCache says that the name was valid,
  // not that every file is gone.
  if (fs::exists(folder, ec)) fs::remove_all(folder, ec);
}

// The overlay is hidden at once, not when the time is up; an empty callback is allowed and makes
// this just that.
void HomeController::WaitFor(double seconds, std::function<void()> callback) {
  if (InterfaceManager* im = interfaceManager()) im->SetLoading(false, "", false);
  Invoke([callback = std::move(callback)] {
    if (callback) callback();
  }, seconds);
}

}  // namespace varko
