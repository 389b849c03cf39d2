#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/VehicleContracts.h"
#include "core/net/DatabaseCall.h"
#include "core/net/DownloadBehaviour.h"
#include "platform/media/DecodedImage.h"
#include "platform/media/Texture.h"
#include "platform/runtime/Component.h"

namespace varko {

class Database;
class DownloadManager;
class FileManager;
class LocalizationManager;

// Who answers a vehicle call: the signed-in user and this device. The accounts area supplies it.
struct VehicleCallIdentity {
  int userId = 0;
  std::string deviceUid;
  std::string deviceModel;
  std::string deviceName;
};

// Keeps the images of listed vehicles in the temporary cache, one folder per vehicle and image
// kind, so each picture is fetched once; tells the viewers which neighbours to fetch ahead; and
// makes the server calls about one listed vehicle (abuse reports, sale contract, withdrawal term).
class VehicleManager : public Component {
 public:
  static constexpr float TIME_FOR_FULLSCREEN_IMAGE_DOWNLOAD_VERIFICATION = 6;
  static constexpr float TIME_FOR_IMAGE_DOWNLOAD_VERIFICATION = 4;
  static constexpr int LIMIT_OF_UNUSED_TEXTURES = 50;

  enum class VehicleImageType {
    CELL = 0,
    CHAT = 1,
    GALLERY_THUMB = 2,
    GALLERY = 3,
    FLAWS = 4,
    EXTERIOR_360 = 5,
    INTERIOR_360 = 6,
    GALLERY_FULL = 7,
    FLAWS_FULL = 8,
    EXTERIOR_360_FULL = 9,
    INTERIOR_360_FULL = 10,
  };
  enum class PicturesToLoadType { FIRST = 0, NEXT = 1, PREVIOUS = 2 };
  enum class VehicleVisualizationType { NO_BOTTOM_BAR = -2, SINGLE_VEHICLE = -1 };

  using ImageBytes = platform::media::Bytes;
  using OnImageDownloaded = std::function<void(const ImageBytes&)>;
  using OnImageError = std::function<void()>;
  using OnError = std::function<void(const std::string& message)>;
  using OnFeedback = std::function<void(bool success, const std::string& message)>;
  using OnSaleContract = std::function<void(bool found, std::optional<DatabaseModel::VehicleSaleContract>)>;
  using OnWithdrawalTerm = std::function<void(bool found, std::optional<DatabaseModel::VehicleWithdrawalTerm>)>;
  using OnUrl = std::function<void(const std::string& url)>;

  bool was_init = false;

  // Takes the managers it works with from the application object.
  void Init();
  void SetIdentitySource(std::function<VehicleCallIdentity()> source) { _identitySource = std::move(source); }

  // The kind's folder for a vehicle, relative to the temporary cache folder.
  static std::string GetImageDirectory(VehicleImageType imageType, int vehicleId);
  // The cache name: `filename`, or the last component of the link without its query; nothing
  // when that is not a plain file name.
  static std::optional<std::string> GetCacheFilename(const std::string& link, const std::string& filename = "");

  bool CheckFile(VehicleImageType imageType, int vehicleId, const std::string& link,
                 const std::string& filename = "");
  // The cached picture as a clamped texture, or an empty handle; the caller releases it.
  platform::media::TextureHandle ReadVehicleImage(VehicleImageType imageType, int vehicleId, const std::string& link,
                                                  const std::string& filename = "");
  // A downloaded picture decoded as a clamped texture; an empty handle when it does not decode.
  platform::media::TextureHandle DecodeImage(const ImageBytes& bytes) const;
  // Queues the picture's download into the cache. A file already cached when the job starts
  // ends it silently; a final failure tells the server for the gallery kinds, then `onError`.
  void SetVehicleImageToDownload(VehicleImageType imageType, int vehicleId, const std::string& link,
                                 const std::string& filename, OnImageDownloaded onDownloaded = {},
                                 OnImageError onError = {});
  void CheckImageOnS3(int vehicleId, const std::string& filename);

  // The picture indexes to fetch next around `currentPicture`, wrapping at both ends.
  static std::vector<int> GetPicturesToLoad(PicturesToLoadType toLoadType, int currentPicture,
                                            int lastPicturePosition);

  void reportAbuse(int vehicleId, const std::string& description, bool blockUser, OnFeedback onResponse,
                   OnError onError);
  void getSaleContractInfo(int vehicleId, OnSaleContract onResponse, OnError onError);
  void getWithdrawalTermInfo(int vehicleId, OnWithdrawalTerm onResponse, OnError onError);
  void GetSaleContractForNotification(int vehicleId, int notificationId, OnUrl onSuccessCallback,
                                      OnError onErrorCallback = {});
  void GetWithdrawalTermForNotification(int vehicleId, int notificationId, OnUrl onSuccessCallback,
                                        OnError onErrorCallback = {});
  void setSaleContractAccepted(int vehicleId, const std::string& selfieFilename, OnFeedback onResponse,
                               OnError onError, bool isBuyer = false);
  void setSaleContractRefused(int vehicleId, OnFeedback onResponse, OnError onError, bool isBuyer = false);
  void setWithdrawalTermAccepted(int vehicleId, const std::string& selfieFilename, OnFeedback onResponse,
                                 OnError onError, bool isBuyer = false);
  void setWithdrawalTermRefused(int vehicleId, OnFeedback onResponse, OnError onError, bool isBuyer = false);

 private:
  void EnsureInit();
  static Task CacheTask(Handle<Component> self, VehicleImageType imageType, int vehicleId, std::string link,
                        std::string name, OnImageDownloaded onDownloaded, OnImageError onError,
                        std::shared_ptr<DownloadResult> result);
  void PostFeedback(const std::string& endpoint, const SqlParameters& fields, OnFeedback onResponse, OnError onError);
  void PostForNotification(const std::string& endpoint, int vehicleId, int notificationId, OnUrl onSuccess,
                           OnError onError);
  void PostAccepted(const std::string& endpoint, int vehicleId, const std::string& selfieFilename,
                    OnFeedback onResponse, OnError onError, bool isBuyer);
  void PostRefused(const std::string& endpoint, int vehicleId, OnFeedback onResponse, OnError onError, bool isBuyer);
  VehicleCallIdentity Identity() const;
  std::string Language() const;

  LocalizationManager* _localizationManager = nullptr;
  FileManager* _fileManager = nullptr;
  DownloadManager* _downloadManager = nullptr;
  std::function<VehicleCallIdentity()> _identitySource;
};

}  // namespace varko
