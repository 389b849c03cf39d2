/*
 * Keeps one check-photo record in memory and rewrites its whole file after each change, so the
 * file follows the set while it is being taken. StartCheckSystem has to come first: without a
 * current record the add and finish calls do nothing. A failed write is only logged, and the
 * record in memory keeps the change for the next save.
 */
#include "core/app/CheckPhotoSystem.h"

#include "core/storage/FileManager.h"
#include "platform/runtime/Log.h"

namespace varko {

void CheckPhotoSystemKeeper::StartCheckSystem(const std::string& folder) {
  _current = CheckPhotoSystem{};
  _currentPath = folder;
  SaveCheckSystem(folder, *_current);
}

void CheckPhotoSystemKeeper::AddUploadedPhotoCheckSystem(const std::string& name) {
  if (!_current) return;
  _current->uploadedPhotos.push_back(name);
  SaveCurrent();
}

void CheckPhotoSystemKeeper::AddNotUploadedPhotoCheckSystem(const std::string& name) {
  if (!_current) return;
  _current->notUploadedPhotos.push_back(name);
  SaveCurrent();
}

void CheckPhotoSystemKeeper::FinishCheckSystem() {
  if (!_current) return;
  _current->wasFinished = true;
  SaveCurrent();
}

void CheckPhotoSystemKeeper::SaveCurrent() {
  if (_current) SaveCheckSystem(_currentPath, *_current);
}

// Writes a copy to another folder; _currentPath stays, so later changes still go to the folder
// given at the start.
void CheckPhotoSystemKeeper::SaveCheckSystem(const std::string& folder) {
  if (_current) SaveCheckSystem(folder, *_current);
}

void CheckPhotoSystemKeeper::SaveCheckSystem(const std::string& folder, const CheckPhotoSystem& record) {
  if (!_files) return;
  if (!_files->CheckDirectory(folder).ok()) {
    Log::Warning("CheckPhotoSystem: the set's folder cannot be made");
    return;
  }
  auto status = _files->SaveTextFile(FILE_NAME, DatabaseModel::ToJson(record), folder, true, false, FILE_EXTENSION);
  if (!status.ok()) Log::Warning("CheckPhotoSystem: the record cannot be written");
}

CheckPhotoSystem CheckPhotoSystemKeeper::LoadCheckSystem(const std::string& folder) const {
  if (!_files) return {};
  auto text = _files->LoadTextFile(FILE_NAME, folder, true, false, FILE_EXTENSION, FileManager::MAX_SMALL_STATE_FILE_BYTES * 16);
  if (!text.ok() || text.text.empty()) return {};
  // Unparsable text gives the same empty record as a missing file, so wasFinished reads false in
  // both cases.
  auto record = DatabaseModel::FromJson<CheckPhotoSystem>(text.text);
  return record ? *record : CheckPhotoSystem{};
}

void CheckPhotoSystemKeeper::ClearCheckPhotoSystem() {
  // The path is joined without a separator, so the folder must end in one: "360/" gives
  // "360/check_photo_system.varko".
  if (_files && _current)
    if (_files->HasFile(std::string(FILE_NAME) + "." + FILE_EXTENSION, _currentPath))
      _files->RemoveFile(_currentPath + FILE_NAME + "." + FILE_EXTENSION);
  _current.reset();
  _currentPath.clear();
}

}  // namespace varko
