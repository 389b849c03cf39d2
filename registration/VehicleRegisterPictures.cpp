/*
 * Stores the pictures of a registration on the device and sends them to their buckets one at a
 * time. A save method turns a texture or picked file into a JPEG under a name built from
 * NameContext; an upload method finds that file by the same name and gives it to UploadFile, which
 * sends it or queues it in pendingImageUploads. The device copy goes after a successful send, so a
 * file still present is one not yet sent. _uploadTicket ties answers and retries to their send.
 * The last methods delete folders and keep the AR check-photo record.
 */
#include <filesystem>
#include <fstream>

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/net/AwsUploadManager.h"
#include "core/storage/FileManager.h"
#include "core/storage/StoragePath.h"
#include "platform/media/ImageCodec.h"
#include "platform/runtime/Log.h"
#include "registration/VehicleRegisterManager.h"

namespace varko {

namespace {

using Type = VehicleRegisterImageType;
using platform::media::Bytes;
using platform::media::ImageCodec;
using platform::media::TextureHandle;
using Names = RegisterPictureNames;

// Changes the text just where from is its ending: a_processed.jpeg becomes a.jpg with the
// arguments used below, while a.png comes back as it was. An occurrence in the middle is left
// alone.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  if (text.size() >= from.size() && text.compare(text.size() - from.size(), from.size(), from) == 0)
    text.replace(text.size() - from.size(), from.size(), to);
  return text;
}

// A name the registration holds (it came back from the server) is used as an object name only
// when it is a plain file name.
std::optional<std::string> StoredName(const std::vector<std::string>& names, size_t index) {
  // Nullopt tells the caller to keep the name it computed itself. This also covers a gallery that
  // is shorter than the number of pictures.
  if (index >= names.size() || names[index].empty()) return std::nullopt;
  if (!Quillon::StoragePath::IsSafeName(names[index])) return std::nullopt;
  return names[index];
}

}  // namespace

// --- folders and names

PictureNameContext VehicleRegisterManager::NameContext() const {
  // A snapshot of user, registration, mode and clock at the moment of the call. Folders and file
  // names come from it, so a save and its later upload need the same registration to be current to
  // meet at one path.
  PictureNameContext c;
  const DatabaseModel::User* user = User();
  c.signedIn = _accountManager ? _accountManager->HasUser() : user != nullptr;
  c.userId = UserId();
  c.registerId = CurrentRegister.id;
  c.plate = CurrentRegister.plate;
  c.studioMode = user && user->current_mode == DatabaseModel::UserMode::Studio;
  c.noProcess = user && user->no_process;
  c.stamp = Names::Stamp(std::chrono::system_clock::now());
  return c;
}

std::string VehicleRegisterManager::GetImageDirectory(VehicleRegisterImageType imageType) const {
  return Names::ImageDirectory(imageType, NameContext());
}

std::string VehicleRegisterManager::GetImageFilename(VehicleRegisterImageType imageType, int iterator) const {
  return Names::ImageFilename(imageType, iterator, NameContext());
}

std::string VehicleRegisterManager::GetUploadedImageFilename(VehicleRegisterImageType imageType, int iterator) const {
  return Names::UploadedImageFilename(imageType, iterator, NameContext());
}

std::string VehicleRegisterManager::GetRegisterBucketDirectory() const {
  return Names::RegisterBucketDirectory(NameContext());
}

// Nothing is put between the three parts, so the slashes have to come from the parts themselves.
std::string VehicleRegisterManager::LocalPath(VehicleRegisterImageType imageType, const std::string& filename) const {
  return ContentManager::DocumentsPath(runtime()) + GetImageDirectory(imageType) + filename;
}

// Relative to the temporary folder. SaveUserCNH and SaveUserSelfie write here, and their upload
// methods build the same path by hand, so the two sides must change together.
std::string VehicleRegisterManager::UserImageDirectory() const { return "user/image/"; }

void VehicleRegisterManager::CheckAndCreateDirectory(const std::string& directory, bool isTemporary) {
  if (!_fileManager) Init();
  if (_fileManager) _fileManager->CheckDirectory(directory, isTemporary);
}

// Works because UploadSucceeded deletes each sent file: if five were saved and two sent, three are
// left to count. Zero is also the answer when there is no file manager or the folder cannot be
// listed.
int VehicleRegisterManager::GetNumberOfNotUploadedImages(VehicleRegisterImageType imageType) const {
  if (!_fileManager) return 0;
  auto list = _fileManager->ListFiles(GetImageDirectory(imageType));
  return list.status.ok() ? static_cast<int>(list.files.size()) : 0;
}

// The error_code form turns a filesystem error into false instead of an exception. A folder gives
// false as well.
bool VehicleRegisterManager::LocalFileExists(const std::string& path) const {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// --- saving

bool VehicleRegisterManager::WriteJpeg(const TextureHandle& texture, const std::string& folder, const std::string& name,
                                       bool isTemporary, bool release) {
  // An empty handle is refused before it is dereferenced below. The folder is made first, and the
  // result is true just when folder, encoding and writing all succeeded.
  if (!texture) return false;
  if (!_fileManager) Init();
  bool written = false;
  if (_fileManager && _fileManager->CheckDirectory(folder, isTemporary).ok()) {
    auto encoded = ImageCodec::EncodeToJpg(*texture, JPG_QUALITY);
    if (encoded.ok()) written = _fileManager->SaveImageFile(name, encoded.bytes, folder, isTemporary).ok();
  }
  if (!written) Log::Warning("VehicleRegisterManager: a picture could not be written");
  // Runs after a failure too, so a caller that passes release gives the texture up whatever the
  // result.
  if (release) texture.Destroy();
  return written;
}

// A picture picked from the gallery or a file is decoded and stored as a JPEG of our own
// quality, its size capped, replacing a file of that name that still waits.
bool VehicleRegisterManager::WritePickedPicture(const std::string& sourcePath, const std::string& folder,
                                                const std::string& name) {
  if (sourcePath.empty()) return false;
  // The default is 16 x 1024 x 1024 = 16777216 bytes, and a file of that very size still passes.
  // The test comes before the buffer is allocated, so an oversized file is not read into memory.
  const auto limit = static_cast<std::uintmax_t>(
      AppContext::Of(runtime()).config.GetNumber("limits.pictureBytes", 16.0 * 1024 * 1024));
  std::error_code ec;
  const auto size = std::filesystem::file_size(sourcePath, ec);
  if (ec || size == 0 || size > limit) {
    Log::Warning("VehicleRegisterManager: a picked picture is missing or too large");
    return false;
  }
  Bytes bytes(size);
  std::ifstream in(sourcePath, std::ios::binary);
  // Fails as well when the file cannot be opened or has become shorter than size, so a partly read
  // picture is not decoded.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return false;
  auto decoded = ImageCodec::DecodeTexture(bytes);
  if (!decoded.ok()) {
    Log::Warning("VehicleRegisterManager: a picked picture does not decode");
    return false;
  }
  // The texture was made here and nothing else would free it, hence release.
  return WriteJpeg(decoded.texture, folder, name, false, true);
}

// Takes the texture over, even if writing fails. The same goes for the other saves that pass true
// as the last argument; their callers must not use the texture afterwards.
void VehicleRegisterManager::SaveCRLV(TextureHandle texture) {
  WriteJpeg(texture, GetImageDirectory(Type::CRLV), GetImageFilename(Type::CRLV, 0), false, true);
}

void VehicleRegisterManager::SaveCRLV(const std::string& documentPath) {
  WritePickedPicture(documentPath, GetImageDirectory(Type::CRLV), GetImageFilename(Type::CRLV, 0));
}

void VehicleRegisterManager::SaveCNH(TextureHandle texture) {
  WriteJpeg(texture, GetImageDirectory(Type::CNH), GetImageFilename(Type::CNH, 0), false, true);
}

void VehicleRegisterManager::SaveCNH(const std::string& documentPath) {
  WritePickedPicture(documentPath, GetImageDirectory(Type::CNH), GetImageFilename(Type::CNH, 0));
}

// Shot 0 is stored as picture 1 and shot 1 as picture 2, and the last shot wraps round to picture
// 0. The overload that takes bytes does not shift.
void VehicleRegisterManager::SaveExteriorPicture(TextureHandle texture, int i) {
  // The last shot of the series is the first picture.
  const int local = i < NUMBER_OF_EXTERIOR_PICTURES - 1 ? i + 1 : 0;
  WriteJpeg(texture, GetImageDirectory(Type::EXTERIOR), GetImageFilename(Type::EXTERIOR, local), false, true);
}

// Here i is already the picture number. The bytes are written as they come, so they have to be an
// encoded image; an empty buffer is ignored.
void VehicleRegisterManager::SaveExteriorPicture(const Bytes& img, int i) {
  if (img.empty()) return;
  if (!_fileManager) Init();
  if (!_fileManager) return;
  const std::string folder = GetImageDirectory(Type::EXTERIOR);
  if (_fileManager->CheckDirectory(folder).ok())
    _fileManager->SaveImageFile(GetImageFilename(Type::EXTERIOR, i), img, folder);
}

void VehicleRegisterManager::SaveInteriorPicture(TextureHandle texture, int i) {
  WriteJpeg(texture, GetImageDirectory(Type::INTERIOR), GetImageFilename(Type::INTERIOR, i), false, true);
}

void VehicleRegisterManager::SaveExtrasPicture(TextureHandle texture, int i) {
  WriteJpeg(texture, GetImageDirectory(Type::EXTRAS), GetImageFilename(Type::EXTRAS, i), false, true);
}

void VehicleRegisterManager::SaveExtrasPicture(const std::string& picturePath, int i) {
  WritePickedPicture(picturePath, GetImageDirectory(Type::EXTRAS), GetImageFilename(Type::EXTRAS, i));
}

void VehicleRegisterManager::SaveFlawPicture(TextureHandle texture, int i) {
  WriteJpeg(texture, GetImageDirectory(Type::FLAWS), GetImageFilename(Type::FLAWS, i), false, true);
}

void VehicleRegisterManager::SaveFlawPicture(const std::string& picturePath, int i) {
  WritePickedPicture(picturePath, GetImageDirectory(Type::FLAWS), GetImageFilename(Type::FLAWS, i));
}

// Goes to the temporary folder. With release false the texture stays alive for the caller, unlike
// in the registration saves above.
void VehicleRegisterManager::SaveUserCNH(TextureHandle texture) {
  if (!_accountManager) return;
  WriteJpeg(texture, UserImageDirectory(), _accountManager->GetUserCnhFilename(false), true, false);
}

void VehicleRegisterManager::SaveUserSelfie(TextureHandle texture) {
  if (!_accountManager) return;
  WriteJpeg(texture, UserImageDirectory(), _accountManager->GetUserSelfieFilename(false), true, false);
}

// Encodes the shot once and uses the bytes for two files: the studio shot and, at some positions,
// a plain exterior picture. The texture is destroyed right after encoding, so the early returns
// below have nothing left to free.
void VehicleRegisterManager::SaveAndUploadExterior360StudioPicture(TextureHandle texture, int i,
                                                                   std::function<void()> successCallback) {
  if (!texture) return;
  const std::string folder = GetImageDirectory(Type::EXTERIOR_360);
  const std::string name = Names::Exterior360Name(i, NUMBER_OF_360_STUDIO_PICTURES, NameContext(), true);
  auto encoded = ImageCodec::EncodeToJpg(*texture, JPG_QUALITY);
  texture.Destroy();
  if (!encoded.ok()) {
    Log::Warning("VehicleRegisterManager: a studio shot could not be encoded");
    return;
  }
  if (!_fileManager) Init();
  if (!_fileManager || !_fileManager->CheckDirectory(folder).ok()) return;
  // The file has to be written before UploadFile is called, because a path without a file is
  // ignored there.
  _fileManager->SaveImageFile(name, encoded.bytes, folder);
  // Comes before the shot's own upload. With an idle queue and a matching position, an exterior
  // picture is sent first and the shot waits behind it.
  SaveAndUploadMissingExteriorPictures(encoded.bytes, i);
  UploadFile(LocalPath(Type::EXTERIOR_360, name), name, _awsUploadManager ? _awsUploadManager->buckets().EXTERNAS_360 : "",
             GetRegisterBucketDirectory(), Names::DisplayName("Exterior360", i + 1),
             [self = handleAs<VehicleRegisterManager>(), successCallback] {
               if (auto* m = self.Get()) m->AddUploaded360Image(true);
               if (successCallback) successCallback();
             },
             true);
}

// Fills the plain exterior gallery from the studio series: shot 6 gives picture 0, shot 0 picture
// 1, shot 17 picture 2. A shot with no case, such as 4, adds nothing.
void VehicleRegisterManager::SaveAndUploadMissingExteriorPictures(const Bytes& img, int i) {
  int local = -1;
  switch (i) {
    case 0: local = 1; break;
    case 3: local = 4; break;
    case 6: local = 0; break;
    case 8: local = 7; break;
    case 10: local = 6; break;
    case 12: local = 5; break;
    case 15: local = 3; break;
    case 17: local = 2; break;
    default: return;
  }
  // Pictures below the current count are kept. With current_exterior_picture at 3, shot 17
  // (picture 2) is skipped and shot 15 (picture 3) is saved.
  if (local < CurrentRegister.current_exterior_picture) return;
  SaveExteriorPicture(img, local);
  // Asks for the whole set, since the gallery needs a name for each picture. Those with no file on
  // the device are named but not sent.
  CurrentRegister.exterior_gallery = UploadExteriorPictures(false);
}

// --- the upload queue

void VehicleRegisterManager::UploadFile(const std::string& path, const std::string& filename, const std::string& bucket,
                                        const std::string& directory, const std::string& displayName,
                                        std::function<void()> onSuccess, bool firstCall) {
  // A path without a file is dropped quietly and its onSuccess is not run. The upload methods lean
  // on this: they ask for whole sets, and just what is still on the device goes out.
  if (!LocalFileExists(path)) return;
  if (!pendingImageUploads) pendingImageUploads.emplace();
  // The flag is held from here until StartNextUpload, so requests made meanwhile go to the waiting
  // list below.
  if (!isUploading) {
    isUploading = true;
    if (firstCall) {
      currentFailedUploads = 0;
      _uploadBackoff.Reset();
    }
    currentUploadName = displayName;
    _currentUpload.emplace(path, filename, bucket, directory, displayName, std::move(onSuccess));
    SendCurrentUpload();
    return;
  }
  // One waiting entry for each path: a second request is dropped together with its onSuccess. The
  // file being sent is not in this list and can be queued again; once its send succeeds the file
  // is gone and StartNextUpload skips that entry.
  for (const ImageUploadData& waiting : *pendingImageUploads)
    if (waiting.path == path) return;
  Log::Info("New Pending Upload: " + filename);
  pendingImageUploads->emplace_back(path, filename, bucket, directory, displayName, std::move(onSuccess));
}

void VehicleRegisterManager::UploadFile(const ImageUploadData& uploadData) {
  UploadFile(uploadData.path, uploadData.filename, uploadData.bucket, uploadData.directory, uploadData.display_name,
             uploadData.onSuccess, true);
}

// Each send takes a new ticket, retries included, so an answer to an earlier send no longer
// matches _uploadTicket.
void VehicleRegisterManager::SendCurrentUpload() {
  if (!_awsUploadManager) Init();
  if (!_currentUpload || !_awsUploadManager) return;
  const uint64_t ticket = ++_uploadTicket;
  auto self = handleAs<VehicleRegisterManager>();
  _awsUploadManager->UploadFile(
      _currentUpload->path, _currentUpload->bucket, _currentUpload->directory, _currentUpload->filename,
      [self, ticket] {
        if (auto* m = self.Get()) m->UploadSucceeded(ticket);
      },
      [self, ticket](std::string error) {
        if (auto* m = self.Get()) m->UploadFailed(ticket, error);
      });
}

void VehicleRegisterManager::UploadSucceeded(uint64_t ticket) {
  // The result of a send that was cancelled or replaced is dropped.
  if (ticket != _uploadTicket || !_currentUpload) return;
  // Moved out before onSuccess runs. isUploading is still set then, so an upload that the callback
  // asks for joins the queue and gets its turn through StartNextUpload.
  ImageUploadData done = std::move(*_currentUpload);
  _currentUpload.reset();
  std::error_code ec;
  // Only now, with the object in its bucket, does the device copy go.
  if (LocalFileExists(done.path)) std::filesystem::remove(done.path, ec);
  _uploadBackoff.Reset();
  if (done.onSuccess) done.onSuccess();
  StartNextUpload();
}

// A failure does not drop the entry: the file is tried again until it is sent, cancelled or gone
// from the device. Just the first line of the error is logged.
void VehicleRegisterManager::UploadFailed(uint64_t ticket, const std::string& error) {
  if (ticket != _uploadTicket || !_currentUpload) return;
  ++currentFailedUploads;
  Log::Info("Fail to upload: " + _currentUpload->filename + " on attempt: " + std::to_string(currentFailedUploads) +
            " - Error: " + error.substr(0, error.find('\n')));
  if (!LocalFileExists(_currentUpload->path)) {
    StartNextUpload();
    return;
  }
  // The same file goes again, after a wait that grows with the failures; the queue stays held
  // meanwhile, so one file is sent at a time.
  StartCoroutine(RetryUploadAfter(_uploadBackoff.Next(), ticket));
}

// The ticket is tested again after the wait. If send 5 fails and is cancelled during the wait, the
// ticket has moved past 5 and this retry ends without touching the file that is current by then.
Task VehicleRegisterManager::RetryUploadAfter(double seconds, uint64_t ticket) {
  co_await WaitForSecondsRealtime(seconds);
  if (ticket != _uploadTicket || !_currentUpload) co_return;
  if (!LocalFileExists(_currentUpload->path)) {
    StartNextUpload();
    co_return;
  }
  SendCurrentUpload();
}

// Closes the current upload and sends the first waiting file that still exists. The flag must be
// cleared before UploadFile is called, or the entry would go back into the queue instead of out.
void VehicleRegisterManager::StartNextUpload() {
  isUploading = false;
  currentFailedUploads = 0;
  _currentUpload.reset();
  // Outdates any answer or retry still to come for the upload just closed.
  ++_uploadTicket;
  if (!pendingImageUploads) return;
  while (!pendingImageUploads->empty()) {
    ImageUploadData next = std::move(pendingImageUploads->front());
    pendingImageUploads->pop_front();
    if (!LocalFileExists(next.path)) continue;
    UploadFile(next);
    return;
  }
}

// Interrupts the send but does not give the file up: it returns to the front with its callback,
// and StartNextUpload sends it again at once if it still exists. With restartAllUploads the main
// pictures are then queued again too.
void VehicleRegisterManager::CancelCurrentUpload(bool restartAllUploads) {
  if (_awsUploadManager) _awsUploadManager->StopCurrentUpload();
  ++_uploadTicket;
  if (_currentUpload) {
    // The stopped file goes back to the head of the queue, whatever its kind.
    if (!pendingImageUploads) pendingImageUploads.emplace();
    const std::string path = _currentUpload->path;
    // Removes a waiting entry for the same file, so that the path does not stand in the queue
    // twice after the push.
    std::erase_if(*pendingImageUploads, [&](const ImageUploadData& d) { return d.path == path; });
    pendingImageUploads->push_front(std::move(*_currentUpload));
    _currentUpload.reset();
  }
  StartNextUpload();
  if (restartAllUploads) ReUploadVehicleMainPictures();
}

// Stops whatever is being sent, 360 shot or not. This and the panoramic variant differ from
// CancelCurrentUpload just in the set they queue again.
void VehicleRegisterManager::CancelCurrent360Upload(bool restartAllUploads) {
  CancelCurrentUpload(false);
  if (restartAllUploads) UploadARPictures(nullptr);
}

void VehicleRegisterManager::CancelCurrentPanoramicUpload(bool restartAllUploads) {
  CancelCurrentUpload(false);
  if (restartAllUploads) UploadPanoramicInterior(nullptr);
}

// The device file is found through GetImageFilename, while name is what the object is called in
// the bucket. It is returned even if there was no file to queue, so the galleries built from it
// keep one entry for each picture.
std::string VehicleRegisterManager::QueueLocalPicture(Type type, int i, const std::string& name,
                                                      const std::string& bucket, const std::string& displayName,
                                                      std::function<void()> onSuccess) {
  UploadFile(LocalPath(type, GetImageFilename(type, i)), name, bucket, GetRegisterBucketDirectory(), displayName,
             std::move(onSuccess), true);
  return name;
}

// The gallery holds the processed name, but the raw file is sent under the .jpg one. A stored
// x_processed.jpeg is sent as x.jpg and listed as x_processed.jpeg again, so a repeated upload
// keeps the gallery unchanged. With firstTime the stored names are passed over.
std::vector<std::string> VehicleRegisterManager::UploadExteriorPictures(bool firstTime) {
  if (!_awsUploadManager) Init();
  const std::string bucket = _awsUploadManager ? _awsUploadManager->buckets().EXTERNAS : "";
  std::vector<std::string> names;
  for (int i = 0; i < NUMBER_OF_EXTERIOR_PICTURES; ++i) {
    std::string name = GetUploadedImageFilename(Type::EXTERIOR, i);
    if (!firstTime)
      if (auto stored = StoredName(CurrentRegister.exterior_gallery, static_cast<size_t>(i)))
        name = Replaced(*stored, "_processed.jpeg", ".jpg");
    QueueLocalPicture(Type::EXTERIOR, i, name, bucket, Names::DisplayName("Exterior-", i + 1), nullptr);
    names.push_back(Replaced(name, ".jpg", "_processed.jpeg"));
  }
  return names;
}

// Names are sent and listed in the same form here, without the _processed.jpeg change of the
// exterior set.
std::vector<std::string> VehicleRegisterManager::UploadInteriorPictures(bool firstTime) {
  if (!_awsUploadManager) Init();
  const std::string bucket = _awsUploadManager ? _awsUploadManager->buckets().INTERNAS : "";
  std::vector<std::string> names;
  for (int i = 0; i < NUMBER_OF_INTERIOR_PICTURES; ++i) {
    std::string name = GetUploadedImageFilename(Type::INTERIOR, i);
    if (!firstTime)
      if (auto stored = StoredName(CurrentRegister.interior_gallery, static_cast<size_t>(i))) name = *stored;
    names.push_back(QueueLocalPicture(Type::INTERIOR, i, name, bucket, Names::DisplayName("Interior-", i + 1), nullptr));
  }
  return names;
}

// There is no firstTime flag: a usable stored name is taken whenever there is one. fromGallery
// changes the bucket and the display label, not the file that is looked up on the device.
std::vector<std::string> VehicleRegisterManager::UploadExtrasPictures(int count, bool fromGallery) {
  if (!_awsUploadManager) Init();
  const std::string bucket =
      _awsUploadManager ? (fromGallery ? _awsUploadManager->buckets().FROM_GALLERY : _awsUploadManager->buckets().EXTRAS)
                        : "";
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    std::string name = GetUploadedImageFilename(Type::EXTRAS, i);
    if (auto stored = StoredName(CurrentRegister.extras_gallery, static_cast<size_t>(i))) name = *stored;
    names.push_back(QueueLocalPicture(Type::EXTRAS, i, name, bucket,
                                      Names::DisplayName(fromGallery ? "Imagem-" : "Extra-", i + 1), nullptr));
  }
  return names;
}

std::vector<std::string> VehicleRegisterManager::UploadFlaws(int count, bool firstTime) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(UploadFlaw(i, firstTime));
  return names;
}

// A stored name is reused if it is a plain file name, so a repeated upload goes to the same
// object. Otherwise, or for a flaw not yet in CurrentRegister, the computed name stands.
std::string VehicleRegisterManager::UploadFlaw(int i, bool firstTime) {
  if (!_awsUploadManager) Init();
  std::string name = GetUploadedImageFilename(Type::FLAWS, i);
  if (!firstTime && i >= 0 && static_cast<size_t>(i) < CurrentRegister.flaws.size()) {
    const std::string& stored = CurrentRegister.flaws[static_cast<size_t>(i)].imagem_avaria;
    if (!stored.empty() && Quillon::StoragePath::IsSafeName(stored)) name = stored;
  }
  return QueueLocalPicture(Type::FLAWS, i, name, _awsUploadManager ? _awsUploadManager->buckets().AVARIAS : "",
                           Names::DisplayName("Avaria-", i + 1), nullptr);
}

// The name comes back at once, before anything is sent; onSuccess follows after the send. If the
// picture is no longer on the device, the name is still returned and onSuccess is not run.
// UploadCRLV works the same way.
std::string VehicleRegisterManager::UploadCNH(std::function<void()> onSuccess, bool firstTime) {
  if (!_awsUploadManager) Init();
  std::string name = GetUploadedImageFilename(Type::CNH, 0);
  if (!firstTime && !CurrentRegister.cnh_filename.empty() && Quillon::StoragePath::IsSafeName(CurrentRegister.cnh_filename))
    name = CurrentRegister.cnh_filename;
  UploadFile(LocalPath(Type::CNH, GetImageFilename(Type::CNH, 0)), name,
             _awsUploadManager ? _awsUploadManager->buckets().CNH : "", GetRegisterBucketDirectory(), "CNH",
             std::move(onSuccess), true);
  return name;
}

std::string VehicleRegisterManager::UploadCRLV(std::function<void()> onSuccess, bool firstTime) {
  if (!_awsUploadManager) Init();
  std::string name = GetUploadedImageFilename(Type::CRLV, 0);
  if (!firstTime && !CurrentRegister.crlv_filename.empty() &&
      Quillon::StoragePath::IsSafeName(CurrentRegister.crlv_filename))
    name = CurrentRegister.crlv_filename;
  UploadFile(LocalPath(Type::CRLV, GetImageFilename(Type::CRLV, 0)), name,
             _awsUploadManager ? _awsUploadManager->buckets().CRLV : "", GetRegisterBucketDirectory(), "CRLV",
             std::move(onSuccess), true);
  return name;
}

// GetUserCnhFilename(false) names the file on the device, as in SaveUserCNH, and true names the
// object in the bucket. An empty result means a manager was missing and nothing was queued.
std::string VehicleRegisterManager::UploadUserCNH(std::function<void()> onSuccess) {
  if (!_awsUploadManager) Init();
  if (!_accountManager || !_awsUploadManager) return {};
  const std::string name = _accountManager->GetUserCnhFilename(true);
  UploadFile(ContentManager::TempPath(runtime()) + "/" + UserImageDirectory() + _accountManager->GetUserCnhFilename(false),
             name, _awsUploadManager->buckets().CNH, "user/" + std::to_string(UserId()) + "/", "USER_CNH",
             std::move(onSuccess), true);
  return name;
}

// For user 7 and identification 12 the object goes to 7/confirmation/12/, not to the folder of a
// registration.
std::string VehicleRegisterManager::UploadUserSelfie(int identificationId, std::function<void()> onSuccess) {
  if (!_awsUploadManager) Init();
  if (!_accountManager || !_awsUploadManager) return {};
  const std::string name = _accountManager->GetUserSelfieFilename(true);
  UploadFile(ContentManager::TempPath(runtime()) + "/" + UserImageDirectory() +
                 _accountManager->GetUserSelfieFilename(false),
             name, _awsUploadManager->buckets().UPLOADS,
             std::to_string(UserId()) + "/confirmation/" + std::to_string(identificationId) + "/", "CONFIRMATION_IMAGE",
             std::move(onSuccess), true);
  return name;
}

// Has no firstTime choice: the object name is computed afresh on each call, and a stored one is
// not looked up.
std::string VehicleRegisterManager::UploadPanoramicInterior(std::function<void()> successCallback) {
  if (!_awsUploadManager) Init();
  const std::string name = GetUploadedImageFilename(Type::INTERIOR_360, 0);
  UploadFile(LocalPath(Type::INTERIOR_360, GetImageFilename(Type::INTERIOR_360, 0)), name,
             _awsUploadManager ? _awsUploadManager->buckets().INTERNAS_360 : "", GetRegisterBucketDirectory(),
             "PanoramicInterior", std::move(successCallback), true);
  return name;
}

void VehicleRegisterManager::UploadARPictures(std::function<void()> successCallback) {
  if (!_awsUploadManager) Init();
  // One context serves the whole set, so the count, the names and the stamp agree even if the mode
  // changes while the files are queued.
  const PictureNameContext c = NameContext();
  const int count = c.studioMode ? NUMBER_OF_360_STUDIO_PICTURES : NUMBER_OF_360_PICTURES;
  const bool stu = Names::Stu(c);
  auto self = handleAs<VehicleRegisterManager>();
  // Shared by the files of the set, so successCallback runs once for each shot that is sent, not
  // once at the end.
  auto counted = [self, successCallback] {
    if (auto* m = self.Get()) m->AddUploaded360Image(true);
    if (successCallback) successCallback();
  };
  for (int n = 0; n < count; ++n) {
    const std::string name = Names::Exterior360Name(n, count, c, stu);
    UploadFile(LocalPath(Type::EXTERIOR_360, name), name,
               _awsUploadManager ? _awsUploadManager->buckets().EXTERNAS_360 : "", GetRegisterBucketDirectory(),
               Names::DisplayName("Exterior360", n + 1), counted, true);
  }
}

// Can be called at any time: pictures already sent have no device file and are skipped, and
// waiting ones are not doubled. Passing false keeps the stored names, so the objects match what
// the registration already lists.
void VehicleRegisterManager::ReUploadVehicleMainPictures() {
  UploadExteriorPictures(false);
  UploadInteriorPictures(false);
  UploadExtrasPictures(CurrentRegister.current_extras_picture, false);
  if (!CurrentRegister.flaws.empty()) UploadFlaws(static_cast<int>(CurrentRegister.flaws.size()), false);
  if (!CurrentRegister.cnh_filename.empty()) UploadCNH(nullptr, false);
  if (!CurrentRegister.crlv_filename.empty()) UploadCRLV(nullptr, false);
}

// The count is written to CurrentRegister before UpdateARCurrentPhoto is called. This happens
// after each shot, so progress is reported during the series and not just when it is complete.
void VehicleRegisterManager::AddUploaded360Image(bool updatePhotoExterior) {
  ++uploaded360ImagesCount;
  if (updatePhotoExterior) CurrentRegister.current_photo_360_exterior = uploaded360ImagesCount;
  UpdateARCurrentPhoto([](bool ok) { Log::Info(std::string("AR Current Photo update: ") + (ok ? "True" : "False")); },
                       nullptr);
}

// --- deleting

std::string VehicleRegisterManager::BucketName(const std::string& bucketHost) const {
  // Cuts the ACCELERATE ending off the upload host, which leaves the name DeleteImageFolder is
  // given. A host without that ending comes back unchanged.
  if (!_awsUploadManager) return bucketHost;
  const std::string& suffix = _awsUploadManager->buckets().ACCELERATE;
  return Replaced(bucketHost, suffix, "");
}

void VehicleRegisterManager::DeleteAllPictures() {
  if (!_fileManager) Init();
  // Only the folder of the registration that ends: the user's other registrations keep theirs.
  const PictureNameContext c = NameContext();
  // For user 7 and registration 42 this removes images/7/42/ with everything below it. The bucket
  // copies are not touched here.
  if (_fileManager)
    _fileManager->RemoveFolder("images/" + std::to_string(c.userId) + "/" + std::to_string(c.registerId) + "/");
}

// Removes the device copy and leaves the bucket alone. If its upload is still waiting in the
// queue, StartNextUpload finds no file and passes over it.
void VehicleRegisterManager::DeleteCNH() {
  if (_fileManager) _fileManager->RemoveFile(GetImageDirectory(Type::CNH) + GetImageFilename(Type::CNH, 0));
}

void VehicleRegisterManager::DeleteCRLV() {
  if (_fileManager) _fileManager->RemoveFile(GetImageDirectory(Type::CRLV) + GetImageFilename(Type::CRLV, 0));
}

// The device folder goes even when there is no upload manager; the bucket folder is then left as
// it is. The interior, extras and flaw versions below clear the device alone.
void VehicleRegisterManager::DeleteExteriorPictures() {
  if (_fileManager) _fileManager->RemoveFolder(GetImageDirectory(Type::EXTERIOR));
  if (!_awsUploadManager) return;
  DeleteImageFolder([](bool ok) { Log::Info(std::string("DELETE IMAGES FOLDER: ") + (ok ? "True" : "False")); },
                    BucketName(_awsUploadManager->buckets().EXTERNAS), GetRegisterBucketDirectory(), -1);
}

void VehicleRegisterManager::DeleteInteriorPictures() {
  if (_fileManager) _fileManager->RemoveFolder(GetImageDirectory(Type::INTERIOR));
}

void VehicleRegisterManager::DeleteExtrasPictures() {
  if (_fileManager) _fileManager->RemoveFolder(GetImageDirectory(Type::EXTRAS));
}

void VehicleRegisterManager::DeleteFlaws() {
  if (_fileManager) _fileManager->RemoveFolder(GetImageDirectory(Type::FLAWS));
}

void VehicleRegisterManager::DeleteARPictures() {
  // A registration without a server id has no folder of its own to delete.
  if (CurrentRegister.id == 0) return;
  if (_fileManager) _fileManager->RemoveFolder(GetImageDirectory(Type::EXTERIOR_360));
  // The set starts again from nothing: local, uploaded and the server's current photo.
  uploaded360ImagesCount = 0;
  // Zeroed together with the counter, because AddUploaded360Image copies the counter into this
  // field. If just one were cleared, the next shot would go on from the old number.
  // UpdateARCurrentPhoto comes after both.
  CurrentRegister.current_photo_360_exterior = 0;
  if (!_awsUploadManager) return;
  DeleteImageFolder([](bool ok) { Log::Info(std::string("DELETE IMAGES FOLDER: ") + (ok ? "True" : "False")); },
                    BucketName(_awsUploadManager->buckets().EXTERNAS_360), GetRegisterBucketDirectory(),
                    CurrentRegister.vehicle_id);
  UpdateARCurrentPhoto(nullptr, nullptr);
}

// --- the AR check-photo record

CheckPhotoSystemKeeper& VehicleRegisterManager::CheckPhotos() {
  // The app's shared keeper comes first, so that the record is common to whoever uses it. The
  // manager's own keeper is made on first need and stays a member, which keeps the returned
  // reference valid.
  AppManager* app = AppManager::GetInstance(runtime());
  if (app)
    if (auto* shared = app->Get<CheckPhotoSystemKeeper>()) return *shared;
  if (!_ownCheckPhotos) _ownCheckPhotos.emplace(_fileManager);
  // Repeated on each call because _fileManager may still have been null, or another one, when the
  // keeper was made.
  _ownCheckPhotos->SetFileManager(_fileManager);
  return *_ownCheckPhotos;
}

// The record in the keeper's memory wins over the saved one, which is read just when there is no
// current record. ARPicturesInfo is a copy, so changes to it reach the keeper through
// SaveArPicturesInfo.
void VehicleRegisterManager::GetArPicturesInfo() {
  CheckPhotoSystemKeeper& keeper = CheckPhotos();
  if (const auto& current = keeper.GetCurrentCheckPhotoSystem())
    ARPicturesInfo = *current;
  else
    ARPicturesInfo = keeper.LoadCheckSystem(GetImageDirectory(Type::EXTERIOR_360));
}

void VehicleRegisterManager::SaveArPicturesInfo() {
  CheckPhotos().SaveCheckSystem(GetImageDirectory(Type::EXTERIOR_360), ARPicturesInfo);
}

// Clears the manager's copy and the keeper's record together. If the keeper still held its record,
// the next GetArPicturesInfo would bring the old data back.
void VehicleRegisterManager::ClearArPicturesInfo() {
  ARPicturesInfo = CheckPhotoSystem{};
  CheckPhotos().ClearCheckPhotoSystem();
}

}  // namespace varko
