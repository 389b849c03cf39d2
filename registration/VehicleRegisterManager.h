#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app/CaptureContracts.h"
#include "core/app/CheckPhotoSystem.h"
#include "core/app/Contracts.h"
#include "core/model/RegisterPictureNames.h"
#include "core/model/RegistrationLookups.h"
#include "core/model/SuccessFeedback.h"
#include "core/model/VehicleRegisterInfo.h"
#include "core/net/RetryBackoff.h"
#include "core/net/SqlParameters.h"
#include "platform/media/AudioClip.h"
#include "platform/media/MediaStatus.h"
#include "platform/media/Texture.h"
#include "platform/runtime/Component.h"

namespace varko {

struct AccountsContract;
class AwsUploadManager;
class Database;
class DownloadManager;
class FileManager;
class InterfaceManager;
class LocalizationManager;

// The one registration in progress (kept in memory, never in a file), its server calls, its
// pictures and their upload queue, and the reference media of the wizard.
class VehicleRegisterManager : public Component, public RegistrationContract {
 public:
  static constexpr const char* kTypeName = "VehicleRegisterManager";

  using VehicleRegisterImageType = varko::VehicleRegisterImageType;
  // The camera screen's purposes and orientations, as the capture area names them.
  using CustomCameraType = CaptureCameraType;
  using CameraOrientation = CaptureCameraOrientation;
  enum class VehicleRegisterImageReference : int { CNH = 0, CRLV = 1, EXTERIOR = 2, EXTERIOR_POSITION = 3, INTERIOR = 4 };
  enum class VehicleRegisterAudio : int { Fotos360 = 0, CadastroFinalizado = 1, ArOnboard1 = 2, ArOnboard2 = 3 };
  enum class VehicleRegisterOnBoardType : int { All = 1, Documents = 2, AR = 3 };

  static constexpr const char* AUDIO_DOWNLOAD_DIRECTORY = "register/audio/";
  static constexpr const char* AUDIO_STEPS_DOWNLOAD_DIRECTORY = "register/audio/steps/";
  static constexpr const char* IMAGE_DOWNLOAD_DIRECTORY = "register/image/";
  static constexpr int NUMBER_OF_360_PICTURES = 8;
  static constexpr int NUMBER_OF_360_STUDIO_PICTURES = 18;
  static constexpr int NUMBER_OF_EXTERIOR_PICTURES = 8;
  static constexpr int NUMBER_OF_INTERIOR_PICTURES = 5;
  static constexpr int NUMBER_OF_AUDIO_MEDIAS = 4;
  static constexpr int NUMBER_OF_STEP_AUDIOS = 26;
  static constexpr int NUMBER_OF_REGISTER_STEPS = 9;
  static constexpr int CAMERA_PREVIEW_WIDTH = 1920;
  static constexpr int CAMERA_PREVIEW_HEIGHT = 1080;
  static constexpr int CAMERA_PHOTO_WIDTH = 3264;
  static constexpr int CAMERA_PHOTO_HEIGHT = 1840;
  static constexpr int JPG_QUALITY = 90;
  // The bad-network warning of the registration screen shows past this many failures.
  static constexpr int BAD_NETWORK_FAILURES = 5;
  // The longest wait for the AR onboarding audio before the overlay gives up.
  static constexpr double MEDIA_WAIT_SECONDS = 21;

  // One waiting upload.
  struct ImageUploadData {
    std::string path;
    std::string filename;
    std::string bucket;
    std::string directory;
    std::string display_name;
    std::function<void()> onSuccess;

    ImageUploadData(std::string path, std::string filename, std::string bucket, std::string directory,
                    std::string displayName, std::function<void()> onSuccess)
        : path(std::move(path)),
          filename(std::move(filename)),
          bucket(std::move(bucket)),
          directory(std::move(directory)),
          display_name(std::move(displayName)),
          onSuccess(std::move(onSuccess)) {}
  };

  struct StepAudio {
    std::string name;
    platform::media::AudioClipHandle audioClip;
  };

  template <class... A>
  using Action = std::function<void(A...)>;
  using OnError = Action<const std::string&>;

  // --- state (declaration order of the registration manager)
  std::optional<DatabaseModel::SpecificationVersion> VehicleSpecificationVersion;
  DatabaseModel::VehicleRegisterInfo CurrentRegister;
  CheckPhotoSystem ARPicturesInfo;
  bool hasSeenDocumentsOnboard = false;
  bool readingCnhOnBoard = false;
  bool readingCrlvOnBoard = false;
  bool takingExterior360Pictures = false;
  bool cancelPanoramicInterior = false;
  int uploaded360ImagesCount = 0;
  int currentFailedUploads = 0;
  std::string currentUploadName;
  std::optional<std::vector<StepAudio>> stepAudios;
  std::optional<std::vector<platform::media::AudioClipHandle>> audioClips;
  std::optional<std::vector<platform::media::TextureHandle>> exteriorReferences;
  std::optional<std::vector<platform::media::TextureHandle>> interiorReferences;
  std::optional<std::vector<platform::media::TextureHandle>> exteriorPositions;
  platform::media::TextureHandle crlvReference;
  platform::media::TextureHandle cnhReference;
  std::optional<DatabaseModel::VehicleCommission> vehicleCommission;
  std::optional<std::deque<ImageUploadData>> pendingImageUploads;
  bool isUploading = false;

  // --- start and entry
  // Takes the managers it works with; reads no file and sends nothing.
  void Init();
  // The entry of the selling flow: reloads the reference media, then "PendingVehicleRegister"
  // without a history entry for a signed-in user, otherwise "VehicleRegister" with one.
  void GoToVehicleRegister() override;

  // --- the contract of the other areas
  void GetRegisterInfo(Action<bool> onResponse, OnError onError) override;
  ContractAnswer GetRegisterInfoByVehicleId(int vehicleId, Action<bool> onResponse, OnError onError) override;
  // The owner's redo of a vehicle's pictures comes with the wizard and the capture: each logs and
  // answers `NotAvailable`.
  ContractAnswer RedoExterior360(int vehicleId) override;
  ContractAnswer RedoPanoramicInterior(int vehicleId, std::function<void()> onFinished) override;
  int CurrentRegisterId() const override { return CurrentRegister.id; }
  void ClearDocumentsOnboardReading() override {
    readingCnhOnBoard = false;
    readingCrlvOnBoard = false;
  }
  std::string UploadUserCNH(std::function<void()> onSuccess) override;
  void SetContractAccepted(int registerId, const std::string& selfieFilename, Action<bool, const std::string&> onResponse,
                           OnError onError) override {
    setContractAccepted(registerId, selfieFilename, std::move(onResponse), std::move(onError));
  }
  void SetContractRefused(int registerId, Action<bool, const std::string&> onResponse, OnError onError) override {
    setContractRefused(registerId, std::move(onResponse), std::move(onError));
  }

  // --- server calls (replies on the main thread; a callback not given is skipped)
  void getAllActiveRegisters(Action<bool, std::optional<DatabaseModel::VehiclesRegisterList>> onResponse,
                             OnError onError);
  void getRegisterInfo(Action<bool, std::optional<DatabaseModel::VehicleRegisterInfo>> onResponse, OnError onError);
  void getRegisterInfoByID(Action<bool, std::optional<DatabaseModel::VehicleRegisterInfo>> onResponse,
                           OnError onError);
  void getRegisterInfoByVehicleID(int vehicleId,
                                  Action<bool, std::optional<DatabaseModel::VehicleRegisterInfo>> onResponse,
                                  OnError onError);
  void getVersionSpecification(Action<bool, std::optional<DatabaseModel::SpecificationVersion>> onResponse,
                               OnError onError);
  // Stores the dimension record of the registration's version, asking again (with growing waits)
  // while the reply cannot be read.
  void GetSpecificationForAR(OnError onError, Action<> onResponse);
  void setVehicleRegisterCode(Action<bool, const std::string&> onResponse, OnError onError);
  void validateVehicleRegisterCode(Action<bool, const std::string&> onResponse, OnError onError,
                                   const std::string& code);
  void sendContractToUser(Action<bool, const std::string&> onResponse, OnError onError);
  void setContractAccepted(int registerId, const std::string& selfieFilename,
                           Action<bool, const std::string&> onResponse, OnError onError);
  void setContractRefused(int registerId, Action<bool, const std::string&> onResponse, OnError onError);
  void checkContractAccepted(Action<bool, const std::string&> onResponse, OnError onError);
  void acceptRegisterContract(Action<bool, const std::string&> onResponse, OnError onError);
  void checkConnection(Action<> onResponse, OnError onError);
  // Sends the whole registration. While the first save of a registration without a server id is
  // unanswered, later saves wait and go out once with the id it brings.
  void SaveVehicleRegisterInfo(Action<bool> onResponse, OnError onError);
  void CreateNewVehicle(Action<bool, const DatabaseModel::RegisterInfoToSend&> onResponse, OnError onError);
  void SaveDocuments(Action<bool> onResponse, OnError onError);
  void SavePicturesFromGallery(Action<bool> onResponse, OnError onError);
  void NullifyVehicleGallery(Action<bool> onResponse, OnError onError);
  void RegisterVehicleFlaws(Action<bool> onResponse, OnError onError);
  void SavePanoramicInterior(Action<bool> onResponse, OnError onError);
  void DeleteRegister(Action<bool> onResponse);
  void SetRegisterFinished(Action<bool> onResponse);
  void UpdateARCurrentPhoto(Action<bool> onResponse, OnError onError);
  void DeleteImageFolder(Action<bool> onResponse, const std::string& bucket, const std::string& folder,
                         int vehicleId);

  // --- picture folders and names (one builder for capture, queue and upload window)
  PictureNameContext NameContext() const;
  std::string GetImageDirectory(VehicleRegisterImageType imageType) const;
  std::string GetImageFilename(VehicleRegisterImageType imageType, int iterator) const;
  std::string GetUploadedImageFilename(VehicleRegisterImageType imageType, int iterator) const;
  std::string GetRegisterBucketDirectory() const;
  void CheckAndCreateDirectory(const std::string& directory, bool isTemporary = false);
  int GetNumberOfNotUploadedImages(VehicleRegisterImageType imageType) const;
  // The full local path of a file of a kind's folder.
  std::string LocalPath(VehicleRegisterImageType imageType, const std::string& filename) const;

  // --- saving (the texture of a registration picture is released once written)
  void SaveCRLV(platform::media::TextureHandle texture);
  void SaveCRLV(const std::string& documentPath);
  void SaveCNH(platform::media::TextureHandle texture);
  void SaveCNH(const std::string& documentPath);
  void SaveExteriorPicture(platform::media::TextureHandle texture, int i);
  void SaveExteriorPicture(const platform::media::Bytes& img, int i);
  void SaveInteriorPicture(platform::media::TextureHandle texture, int i);
  void SaveExtrasPicture(platform::media::TextureHandle texture, int i);
  void SaveExtrasPicture(const std::string& picturePath, int i);
  void SaveFlawPicture(platform::media::TextureHandle texture, int i);
  void SaveFlawPicture(const std::string& picturePath, int i);
  void SaveUserCNH(platform::media::TextureHandle texture);
  void SaveUserSelfie(platform::media::TextureHandle texture);
  void SaveAndUploadExterior360StudioPicture(platform::media::TextureHandle texture, int i,
                                             std::function<void()> successCallback);
  void SaveAndUploadMissingExteriorPictures(const platform::media::Bytes& img, int i);

  // --- the upload queue
  void UploadFile(const std::string& path, const std::string& filename, const std::string& bucket,
                  const std::string& directory, const std::string& displayName, std::function<void()> onSuccess,
                  bool firstCall = true);
  void UploadFile(const ImageUploadData& uploadData);
  std::vector<std::string> UploadExteriorPictures(bool firstTime);
  std::vector<std::string> UploadInteriorPictures(bool firstTime);
  std::vector<std::string> UploadExtrasPictures(int count, bool fromGallery);
  std::vector<std::string> UploadFlaws(int count, bool firstTime);
  std::string UploadFlaw(int i, bool firstTime);
  std::string UploadCNH(std::function<void()> onSuccess, bool firstTime);
  std::string UploadCRLV(std::function<void()> onSuccess, bool firstTime);
  std::string UploadUserSelfie(int identificationId, std::function<void()> onSuccess);
  std::string UploadPanoramicInterior(std::function<void()> successCallback);
  void UploadARPictures(std::function<void()> successCallback);
  void ReUploadVehicleMainPictures();
  void StartNextUpload();
  // Stops the request in progress; its file goes back to the head of the queue.
  void CancelCurrentUpload(bool restartAllUploads);
  void CancelCurrent360Upload(bool restartAllUploads);
  void CancelCurrentPanoramicUpload(bool restartAllUploads);
  void AddUploaded360Image(bool updatePhotoExterior);
  // The registration screen's bad-network warning is due.
  bool ShowsBadNetworkWarning() const { return currentFailedUploads > BAD_NETWORK_FAILURES; }
  // Files the queue will still send: the one in progress and those waiting.
  size_t UploadsLeft() const {
    return (isUploading ? 1 : 0) + (pendingImageUploads ? pendingImageUploads->size() : 0);
  }
  // The upload in progress (also while it waits to be tried again), if any.
  const std::optional<ImageUploadData>& CurrentUpload() const { return _currentUpload; }

  // --- deleting local pictures
  void DeleteAllPictures();
  void DeleteCNH();
  void DeleteCRLV();
  void DeleteExteriorPictures();
  void DeleteInteriorPictures();
  void DeleteExtrasPictures();
  void DeleteFlaws();
  void DeleteARPictures();

  // --- the AR check-photo record
  void GetArPicturesInfo();
  void SaveArPicturesInfo();
  void ClearArPicturesInfo();

  // --- reference pictures and guidance audio
  void LoadReferenceImages(bool reset);
  void LoadSingleReference(VehicleRegisterImageReference image, std::function<void(platform::media::TextureHandle)> onSuccess,
                           int iterator);
  static std::string GetImageToDownload(VehicleRegisterImageReference image, int iterator);
  bool ImagesLoaded() const;
  void LoadAudios(bool reset);
  void LoadSingleAudio(VehicleRegisterAudio audioType);
  std::string GetAudioToDownload(VehicleRegisterAudio audioType) const;
  void InitAudioSteps();
  void LoadStepAudios(bool reset);
  bool AudiosLoaded() const;
  bool StepAudiosLoaded() const;
  // The clip of a step by its name (with the country suffix or without); empty until loaded.
  platform::media::AudioClipHandle GetStepAudio(const std::string& name) const;
  void SetOnBoardAudios(VehicleRegisterOnBoardType onBoardType);
  Task WaitForArOnBoardAudios();
  void ClearAudios(bool cleanMemory);
  void ClearImages(bool cleanMemory);
  void ClearMedias();
  std::string GetCountrySuffix() const;

 private:
  using ReplyHandler = std::function<void(const std::string&)>;
  // One form POST (or a JSON PUT of `json`) whose reply reaches `handler` only while this
  // manager lives.
  void Post(const std::string& endpoint, const SqlParameters& fields, ReplyHandler handler);
  void PutJson(const std::string& endpoint, const std::string& json, ReplyHandler handler, double timeoutSeconds = 0);
  // The transport rule: true when the reply was a failure (onError then has its text).
  bool TransportFailed(const std::string& reply, const OnError& onError) const;
  void FeedbackCall(const std::string& endpoint, const SqlParameters& fields, Action<bool, const std::string&> onResponse,
                    OnError onError);
  void JsonDocumentsCall(const std::string& endpoint, Action<bool> onResponse, OnError onError);
  void SendSave();
  void SpecificationTry(OnError onError, Action<> onResponse, std::shared_ptr<RetryBackoff> backoff);
  Task SpecificationAgain(double wait, OnError onError, Action<> onResponse, std::shared_ptr<RetryBackoff> backoff);
  const DatabaseModel::User* User() const;
  int UserId() const;
  DatabaseModel::CountryCode Country() const;
  std::string CountryLanguage() const;
  std::string InterfaceLanguage() const;
  std::string Connection() const;
  std::string ServerError() const;
  std::string UserImageDirectory() const;

  // Pictures.
  bool WriteJpeg(const platform::media::TextureHandle& texture, const std::string& folder, const std::string& name,
                 bool isTemporary, bool release);
  bool WritePickedPicture(const std::string& sourcePath, const std::string& folder, const std::string& name);
  bool LocalFileExists(const std::string& path) const;
  void SendCurrentUpload();
  void UploadSucceeded(uint64_t ticket);
  void UploadFailed(uint64_t ticket, const std::string& error);
  Task RetryUploadAfter(double seconds, uint64_t ticket);
  std::string QueueLocalPicture(VehicleRegisterImageType type, int i, const std::string& name, const std::string& bucket,
                                const std::string& displayName, std::function<void()> onSuccess);
  std::string BucketName(const std::string& bucketHost) const;
  CheckPhotoSystemKeeper& CheckPhotos();

  // Media.
  void LoadClip(const std::string& folder, const std::string& filename,
                std::function<void(platform::media::AudioClipHandle)> store);
  bool ReferenceWanted(VehicleRegisterImageReference image, int iterator) const;

  AwsUploadManager* _awsUploadManager = nullptr;
  DownloadManager* _downloadManager = nullptr;
  FileManager* _fileManager = nullptr;
  InterfaceManager* _interfaceManager = nullptr;
  AccountsContract* _accountManager = nullptr;
  LocalizationManager* _localizationManager = nullptr;
  Database* _database = nullptr;

  std::optional<ImageUploadData> _currentUpload;
  uint64_t _uploadTicket = 0;
  RetryBackoff _uploadBackoff;
  std::optional<CheckPhotoSystemKeeper> _ownCheckPhotos;

  // Saves: a first save (no server id yet) in flight holds the later ones back.
  struct SaveCallbacks {
    Action<bool> onResponse;
    OnError onError;
  };
  bool _creatingSave = false;
  std::vector<SaveCallbacks> _heldSaves;
  std::optional<DatabaseModel::RegisterInfoToSend> _heldVehicleEnvelope;
  // Reference loads in flight, by cache path, so a load asked again is not fetched twice.
  std::vector<std::string> _mediaLoading;
};

}  // namespace varko
