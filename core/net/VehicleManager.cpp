/*
 * Caches vehicle pictures on disk and sends the vehicle calls of the REST server. For a picture,
 * callers first try ReadVehicleImage; when it gives nothing, SetVehicleImageToDownload queues a
 * CacheTask that stores the file under the same directory and name, so the next read finds it. The
 * server calls build their fields in SqlParameters, post them through Database and sort the reply
 * into a response or an error callback. The managers they lean on are fetched by Init, which
 * EnsureInit runs on first use.
 */
#include "core/net/VehicleManager.h"

#include <algorithm>
#include <utility>

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/Country.h"
#include "core/net/ReplyFailure.h"
#include "core/model/SuccessFeedback.h"
#include "core/net/Database.h"
#include "core/net/DownloadAndSaveTasks.h"
#include "core/net/DownloadManager.h"
#include "core/net/ServerReply.h"
#include "core/storage/FileManager.h"
#include "core/storage/StoragePath.h"
#include "core/text/LocalizationManager.h"
#include "platform/runtime/Log.h"

namespace varko {

namespace {

// For these kinds a failed download is also reported to the server, by CheckImageOnS3; cell, chat,
// flaw and 360 pictures only call their error callback.
bool IsGalleryKind(VehicleManager::VehicleImageType type) {
  using T = VehicleManager::VehicleImageType;
  return type == T::GALLERY_THUMB || type == T::GALLERY || type == T::GALLERY_FULL;
}

std::string Flag(bool value) { return value ? "1" : "0"; }

// The reply of a call answered with a success record: failures to `onError` with the standard
// texts, a readable record to `onResponse`.
void ReadFeedbackReply(Runtime& runtime, const Reply& reply, const VehicleManager::OnFeedback& onResponse,
                       const VehicleManager::OnError& onError) {
  // Failures go first, as they already have their own standard texts. What is left may still be no
  // success record, such as "false" or some other JSON object; it then gets the connection-error
  // text, so onResponse only ever sees a record that was read.
  if (ReportReplyFailure(runtime, reply, onError)) return;
  std::optional<DatabaseModel::SuccessFeedback> feedback = reply.ReadFeedback();
  if (!feedback) {
    if (onError) onError(ContentManager::GetStandardConnectionErrorMessage(runtime));
    return;
  }
  if (onResponse) onResponse(feedback->success, feedback->message);
}

// Unlike ReadFeedbackReply, a reply that holds no readable record is an answer here, not an error:
// "false" leads to onResponse(false, nullopt), while a time-out, a request error or an empty reply
// goes to onError alone.
template <class Record>
void ReadInfoReply(Runtime& runtime, const Reply& reply, const std::function<void(bool, std::optional<Record>)>& onResponse,
                   const VehicleManager::OnError& onError) {
  if (ReportReplyFailure(runtime, reply, onError)) return;
  std::optional<Record> record = reply.template ReadRecord<Record>();
  if (!onResponse) return;
  if (record) {
    onResponse(true, std::move(record));
  } else {
    onResponse(false, std::nullopt);
  }
}

}  // namespace

void VehicleManager::Init() {
  AppManager* app = AppManager::GetInstance(runtime());
  // Without an AppManager was_init stays false, so the next EnsureInit tries again. Until then the
  // three pointers may be null, which is why their users test them.
  if (!app) return;
  _localizationManager = app->GetLocalizationManager();
  _downloadManager = app->GetDownloadManager();
  _fileManager = app->GetFileManager();
  was_init = true;
}

void VehicleManager::EnsureInit() {
  if (!was_init) Init();
}

// Every path ends in "/", so a file name can be appended directly: vehicle 12 with GALLERY_THUMB
// gives "vehicles/12/gallery/thumb/". The full-size kinds have directories of their own, which
// lets both sizes of a picture share one file name. The return after the switch serves only a
// value outside the enumeration.
std::string VehicleManager::GetImageDirectory(VehicleImageType imageType, int vehicleId) {
  const std::string base = "vehicles/" + std::to_string(vehicleId) + "/";
  switch (imageType) {
    case VehicleImageType::CELL:
      return base + "cell/";
    case VehicleImageType::CHAT:
      return base + "chat/";
    case VehicleImageType::GALLERY_THUMB:
      return base + "gallery/thumb/";
    case VehicleImageType::GALLERY:
      return base + "gallery/";
    case VehicleImageType::FLAWS:
      return base + "flaws/";
    case VehicleImageType::EXTERIOR_360:
      return base + "exterior_360/";
    case VehicleImageType::INTERIOR_360:
      return base + "interior_360/";
    case VehicleImageType::GALLERY_FULL:
      return base + "gallery/full/";
    case VehicleImageType::FLAWS_FULL:
      return base + "flaws/full/";
    case VehicleImageType::EXTERIOR_360_FULL:
      return base + "exterior_360/full/";
    case VehicleImageType::INTERIOR_360_FULL:
      return base + "interior_360/full/";
  }
  return "vehicles/";
}

// A given filename takes precedence over the link. When it is not a safe name the result is empty,
// with no fallback to the link. CheckFile, ReadVehicleImage and the download all take their name
// from here; if one of them derived it differently, stored pictures would not be found again.
std::optional<std::string> VehicleManager::GetCacheFilename(const std::string& link, const std::string& filename) {
  if (!filename.empty()) {
    return Quillon::StoragePath::IsSafeName(filename) ? std::optional(filename) : std::nullopt;
  }
  return Quillon::StoragePath::NameFromAddress(link);
}

bool VehicleManager::CheckFile(VehicleImageType imageType, int vehicleId, const std::string& link,
                               const std::string& filename) {
  EnsureInit();
  std::optional<std::string> name = GetCacheFilename(link, filename);
  if (!name || !_fileManager) return false;
  return _fileManager->HasFile(*name, GetImageDirectory(imageType, vehicleId), true);
}

platform::media::TextureHandle VehicleManager::ReadVehicleImage(VehicleImageType imageType, int vehicleId,
                                                                const std::string& link,
                                                                const std::string& filename) {
  // When CheckFile answers true, the cache name exists and _fileManager is set; the dereferences
  // below rely on both.
  if (!CheckFile(imageType, vehicleId, link, filename)) return {};
  const std::string path = GetImageDirectory(imageType, vehicleId) + *GetCacheFilename(link, filename);
  auto read = _fileManager->ReadTexture(path, true, platform::media::TextureWrapMode::Clamp);
  // NoRoom is left out because it is not taken as damage to the file: the picture stays cached and
  // a later read can try it again.
  if (!read.ok() && read.status.error != platform::media::MediaError::NoRoom) {
    // A cached file that does not decode (an error page, a damaged or oversized picture) is
    // deleted, so the caller's download of the missing picture fetches it again.
    Log::Warning(std::string("cached vehicle image does not decode (") + platform::media::ToString(read.status.error) +
                 "); deleted");
    _fileManager->RemoveFile(path, true);
  }
  return read.texture;
}

// Does not call EnsureInit, so before Init has run the answer is an empty handle.
platform::media::TextureHandle VehicleManager::DecodeImage(const ImageBytes& bytes) const {
  return _fileManager ? _fileManager->ReadTexture(bytes).texture : platform::media::TextureHandle();
}

void VehicleManager::SetVehicleImageToDownload(VehicleImageType imageType, int vehicleId, const std::string& link,
                                               const std::string& filename, OnImageDownloaded onDownloaded,
                                               OnImageError onError) {
  EnsureInit();
  std::optional<std::string> name = GetCacheFilename(link, filename);
  if (!name || !_downloadManager) {
    // A name from the server that cannot be a file of the cache is never fetched.
    Log::Warning("vehicle image refused: no usable cache name");
    if (onError) onError();
    return;
  }
  DownloadJob job;
  // The task is given the job's own result object, so what CacheTask writes there is what the
  // holder of the queued job sees. It has to be passed before the job is moved into the queue
  // below.
  job.task = CacheTask(handle(), imageType, vehicleId, link, *name, std::move(onDownloaded), std::move(onError),
                       job.result);
  // The kind is part of the name because one picture can be wanted in several sizes: vehicle 12,
  // "front.jpg" and kind value 1 give "12-front.jpg-1", and another kind gives another name.
  const std::string jobName =
      std::to_string(vehicleId) + "-" + *name + "-" + std::to_string(static_cast<int>(imageType));
  _downloadManager->Add(std::move(job), jobName);
}

// The parameters are taken by value so that they live in the coroutine's frame: the caller's
// strings may be gone once the task suspends. The manager comes as a handle for the same reason,
// since it can be destroyed while the job waits.
Task VehicleManager::CacheTask(Handle<Component> self, VehicleImageType imageType, int vehicleId, std::string link,
                               std::string name, OnImageDownloaded onDownloaded, OnImageError onError,
                               std::shared_ptr<DownloadResult> result) {
  auto* manager = static_cast<VehicleManager*>(self.Get());
  if (!manager || !manager->_downloadManager) co_return;
  // Checked again although the caller may have looked already: another job may have stored the
  // same picture while this one was waiting.
  if (manager->CheckFile(imageType, vehicleId, link, name)) co_return;
  DownloadAndSave file(link, GetImageDirectory(imageType, vehicleId), name);
  file.isTemporary = true;
  // Runs during or after the transfer, so it looks the manager up afresh instead of using the
  // pointer above. If the manager is gone, the report to the server is skipped, but onError is
  // still called.
  auto fail = [self, imageType, vehicleId, name, onError] {
    auto* owner = static_cast<VehicleManager*>(self.Get());
    if (owner && IsGalleryKind(imageType)) owner->CheckImageOnS3(vehicleId, name);
    if (onError) onError();
  };
  DownloadJob transfer =
      manager->_downloadManager->Tasks().DownloadTextureWithoutFeedback(file, std::move(fail), onDownloaded, 1);
  // The transfer fills a result of its own, which is copied to the outer job's once it has ended.
  // The manager pointer must not be used after this point, because the manager may have been
  // destroyed during the wait.
  co_await transfer.task;
  *result = *transfer.result;
}

void VehicleManager::CheckImageOnS3(int vehicleId, const std::string& filename) {
  SqlParameters fields;
  fields.Add("vehicle_id", std::to_string(vehicleId));
  fields.Add("image", filename);
  EnsureInit();
  // Nobody waits for this answer: it is only logged, and the failed download stays failed whatever
  // the server says.
  Database::Post(*this, "Vehicle/checkImageOnS3", fields, [](const Reply& reply) {
    Log::Info(std::string("Vehicle/checkImageOnS3 answered: ") +
              (reply.IsSuccess() ? "success" : "no success"));
  });
}

// Gives the neighbours to preload, nearest first, going round at both ends. With last = 9, picture
// 4 gives 5, 6 for NEXT, 3, 2 for PREVIOUS and 5, 6, 3, 2 for FIRST. At the ends, NEXT gives 9, 0
// from picture 8 and 0, 1 from picture 9, while PREVIOUS gives 0, 9 from picture 1 and 9, 8 from
// picture 0.
std::vector<int> VehicleManager::GetPicturesToLoad(PicturesToLoadType toLoadType, int currentPicture,
                                                   int lastPicturePosition) {
  const int c = currentPicture;
  const int last = lastPicturePosition;
  std::vector<int> indexes;
  auto add = [&indexes](int index) {
    // In a small gallery both directions meet the same pictures: with last = 2 and picture 0,
    // FIRST finds 1, 2 and then 2, 1, and the result is just 1, 2.
    if (std::find(indexes.begin(), indexes.end(), index) == indexes.end()) indexes.push_back(index);
  };
  auto next = [&] {
    if (c + 2 <= last) {
      add(c + 1);
      add(c + 2);
    } else if (c + 1 == last) {
      add(c + 1);
      add(0);
    } else {
      add(0);
      add(1);
    }
  };
  auto previous = [&] {
    if (c >= 2) {
      add(c - 1);
      add(c - 2);
    } else if (c == 1) {
      add(0);
      add(last);
    } else {
      add(last);
      add(last - 1);
    }
  };
  switch (toLoadType) {
    case PicturesToLoadType::NEXT:
      next();
      break;
    case PicturesToLoadType::PREVIOUS:
      previous();
      break;
    case PicturesToLoadType::FIRST:
      next();
      previous();
      break;
  }
  return indexes;
}

// Without an identity source the calls go out with the default values of VehicleCallIdentity.
VehicleCallIdentity VehicleManager::Identity() const {
  return _identitySource ? _identitySource() : VehicleCallIdentity{};
}

// The country alone decides: Peru gets es_pe and every other country pt_br, whatever language the
// user interface shows.
std::string VehicleManager::Language() const {
  const bool peru = CurrentCountry(runtime()) == DatabaseModel::CountryCode::PE;
  return std::string(LocalizationManager::LanguageName(peru ? LocalizationManager::AppLanguage::es_pe
                                                            : LocalizationManager::AppLanguage::pt_br));
}

void VehicleManager::PostFeedback(const std::string& endpoint, const SqlParameters& fields, OnFeedback onResponse,
                                  OnError onError) {
  EnsureInit();
  // The callback captures the runtime and the two callbacks but not this manager, so it reads no
  // member when the reply comes. The runtime is held as a plain pointer and must outlive the
  // request.
  Database::Post(*this, endpoint, fields, [rt = &runtime(), onResponse = std::move(onResponse), onError = std::move(onError)](const Reply& reply) {
    ReadFeedbackReply(*rt, reply, onResponse, onError);
  });
}

// The report carries the current user and the language besides the caller's values. The fields
// travel in the order they are added here, and blockUser goes as "1" or "0".
void VehicleManager::reportAbuse(int vehicleId, const std::string& description, bool blockUser,
                                 OnFeedback onResponse, OnError onError) {
  EnsureInit();
  SqlParameters fields;
  fields.Add("user_id", std::to_string(Identity().userId));
  fields.Add("vehicle_id", std::to_string(vehicleId));
  fields.Add("description", description);
  fields.Add("block_user", Flag(blockUser));
  fields.Add("language", Language());
  PostFeedback("Vehicle/reportAbuse", fields, std::move(onResponse), std::move(onError));
}

void VehicleManager::getSaleContractInfo(int vehicleId, OnSaleContract onResponse, OnError onError) {
  SqlParameters fields;
  fields.Add("vehicle_id", std::to_string(vehicleId));
  EnsureInit();
  Database::Post(*this, "Vehicle/getSaleContractInfo", fields,
       [rt = &runtime(), onResponse = std::move(onResponse), onError = std::move(onError)](const Reply& reply) {
         // The record type is named here because it cannot be deduced from an std::function
         // wrapped around a lambda argument; it selects which record the reply text is read as.
         ReadInfoReply<DatabaseModel::VehicleSaleContract>(*rt, reply, onResponse, onError);
       });
}

void VehicleManager::getWithdrawalTermInfo(int vehicleId, OnWithdrawalTerm onResponse, OnError onError) {
  SqlParameters fields;
  fields.Add("vehicle_id", std::to_string(vehicleId));
  EnsureInit();
  Database::Post(*this, "Vehicle/getWithdrawalTermInfo", fields,
       [rt = &runtime(), onResponse = std::move(onResponse), onError = std::move(onError)](const Reply& reply) {
         ReadInfoReply<DatabaseModel::VehicleWithdrawalTerm>(*rt, reply, onResponse, onError);
       });
}

// Here onError receives the server's words, not the standard texts. A reply that is no success
// record is passed on raw, so the callback may be handed "timeOut", "false" or an empty string; a
// record with success false passes its message. Only a record with success true reaches onSuccess,
// with its url.
void VehicleManager::PostForNotification(const std::string& endpoint, int vehicleId, int notificationId,
                                         OnUrl onSuccess, OnError onError) {
  SqlParameters fields;
  fields.Add("vehicle_id", std::to_string(vehicleId));
  fields.Add("notification_id", std::to_string(notificationId));
  EnsureInit();
  Database::Post(*this, endpoint, fields, [onSuccess = std::move(onSuccess), onError = std::move(onError)](const Reply& reply) {
    std::optional<DatabaseModel::SuccessFeedbackWithUrl> feedback =
        reply.IsFailure() ? std::nullopt : reply.ReadFeedback<DatabaseModel::SuccessFeedbackWithUrl>();
    if (!feedback) {
      if (onError) onError(reply.text);
    } else if (feedback->success) {
      if (onSuccess) onSuccess(feedback->url);
    } else if (onError) {
      onError(feedback->message);
    }
  });
}

void VehicleManager::GetSaleContractForNotification(int vehicleId, int notificationId, OnUrl onSuccessCallback,
                                                    OnError onErrorCallback) {
  PostForNotification("Vehicle/GetSaleContractForNotification", vehicleId, notificationId,
                      std::move(onSuccessCallback), std::move(onErrorCallback));
}

void VehicleManager::GetWithdrawalTermForNotification(int vehicleId, int notificationId, OnUrl onSuccessCallback,
                                                      OnError onErrorCallback) {
  PostForNotification("Vehicle/GetWithdrawalTermForNotification", vehicleId, notificationId,
                      std::move(onSuccessCallback), std::move(onErrorCallback));
}

void VehicleManager::PostAccepted(const std::string& endpoint, int vehicleId, const std::string& selfieFilename,
                                  OnFeedback onResponse, OnError onError, bool isBuyer) {
  EnsureInit();
  // Read once, so that the user and the three device fields sent with the acceptance come from one
  // and the same identity.
  const VehicleCallIdentity who = Identity();
  SqlParameters fields;
  fields.Add("user_id", std::to_string(who.userId));
  fields.Add("user_is_buyer", Flag(isBuyer));
  fields.Add("device_uid", who.deviceUid);
  fields.Add("device_model", who.deviceModel);
  fields.Add("device_name", who.deviceName);
  fields.Add("vehicle_id", std::to_string(vehicleId));
  // Only the name of the selfie travels; the picture itself is not part of this request.
  fields.Add("image_filename", selfieFilename);
  fields.Add("language", Language());
  PostFeedback(endpoint, fields, std::move(onResponse), std::move(onError));
}

// A refusal sends less than PostAccepted: user, role and vehicle, but no device fields, selfie or
// language.
void VehicleManager::PostRefused(const std::string& endpoint, int vehicleId, OnFeedback onResponse, OnError onError,
                                 bool isBuyer) {
  SqlParameters fields;
  fields.Add("user_id", std::to_string(Identity().userId));
  fields.Add("user_is_buyer", Flag(isBuyer));
  fields.Add("vehicle_id", std::to_string(vehicleId));
  PostFeedback(endpoint, fields, std::move(onResponse), std::move(onError));
}

// The accept and refuse calls for contract and withdrawal term differ only in their endpoint; a
// field added in PostAccepted or PostRefused therefore reaches both documents.
void VehicleManager::setSaleContractAccepted(int vehicleId, const std::string& selfieFilename, OnFeedback onResponse,
                                             OnError onError, bool isBuyer) {
  PostAccepted("Vehicle/setSaleContractAccepted", vehicleId, selfieFilename, std::move(onResponse),
               std::move(onError), isBuyer);
}

void VehicleManager::setSaleContractRefused(int vehicleId, OnFeedback onResponse, OnError onError, bool isBuyer) {
  PostRefused("Vehicle/setSaleContractRefused", vehicleId, std::move(onResponse), std::move(onError), isBuyer);
}

void VehicleManager::setWithdrawalTermAccepted(int vehicleId, const std::string& selfieFilename,
                                               OnFeedback onResponse, OnError onError, bool isBuyer) {
  PostAccepted("Vehicle/setWithdrawalTermAccepted", vehicleId, selfieFilename, std::move(onResponse),
               std::move(onError), isBuyer);
}

void VehicleManager::setWithdrawalTermRefused(int vehicleId, OnFeedback onResponse, OnError onError, bool isBuyer) {
  PostRefused("Vehicle/setWithdrawalTermRefused", vehicleId, std::move(onResponse), std::move(onError), isBuyer);
}

}  // namespace varko
