#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/model/JsonMapping.h"

namespace varko {

class FileManager;

// The record of one exterior-360 set: the upload names of the photos that landed and whether the
// whole set was taken.
struct CheckPhotoSystem {
  bool wasFinished = false;
  std::vector<std::string> uploadedPhotos;
  std::vector<std::string> notUploadedPhotos;

  static constexpr auto Fields() {
    using Self = CheckPhotoSystem;
    return std::tuple{VARKO_FIELD(wasFinished), VARKO_FIELD(uploadedPhotos), VARKO_FIELD(notUploadedPhotos)};
  }
};

// Keeps the current check-photo record and its file ("check_photo_system.varko", enciphered like
// every state file) in the set's folder under the persistent root. The AR capture and the studio
// set start and finish it; the registration manager reads it to close its exterior-360 step,
// also after a restart.
class CheckPhotoSystemKeeper {
 public:
  static constexpr std::string_view kName = "CheckPhotoSystemKeeper";
  static constexpr const char* FILE_NAME = "check_photo_system";
  static constexpr const char* FILE_EXTENSION = "varko";

  explicit CheckPhotoSystemKeeper(FileManager* files = nullptr) : _files(files) {}
  virtual ~CheckPhotoSystemKeeper() = default;
  CheckPhotoSystemKeeper(const CheckPhotoSystemKeeper&) = default;
  CheckPhotoSystemKeeper& operator=(const CheckPhotoSystemKeeper&) = default;
  void SetFileManager(FileManager* files) { _files = files; }

  // A new current record at that folder, saved at once.
  void StartCheckSystem(const std::string& folder);
  void AddUploadedPhotoCheckSystem(const std::string& name);
  void AddNotUploadedPhotoCheckSystem(const std::string& name);
  // Marks the current record finished and saves it.
  void FinishCheckSystem();
  void SaveCheckSystem(const std::string& folder);
  void SaveCheckSystem(const std::string& folder, const CheckPhotoSystem& record);
  // The record of that folder; an empty one when there is no file or it cannot be read.
  CheckPhotoSystem LoadCheckSystem(const std::string& folder) const;
  const std::optional<CheckPhotoSystem>& GetCurrentCheckPhotoSystem() const { return _current; }
  // Deletes the current record's file and forgets the record.
  void ClearCheckPhotoSystem();

 private:
  void SaveCurrent();

  FileManager* _files = nullptr;
  std::optional<CheckPhotoSystem> _current;
  std::string _currentPath;
};

}  // namespace varko
