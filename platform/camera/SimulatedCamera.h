#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/camera/CameraService.h"

namespace varko::camera {

// A camera on a machine without one: still pictures are the image files of a folder, one after
// the other in name order (round again after the last); with no picture in the folder each shot
// is a picture drawn here, written as a JPEG into the output folder. The preview shows a picture
// (the first of the folder, or one set by a test or a drive step) letterboxed into
// PREVIEW_WIDTH x PREVIEW_HEIGHT frames, a new frame every frame of the app.
class SimulatedCamera : public CameraService {
 public:
  static constexpr int PREVIEW_WIDTH = 1280;
  static constexpr int PREVIEW_HEIGHT = 720;

  SimulatedCamera(std::filesystem::path folder, std::filesystem::path outputFolder);

  void TakePicture(PictureTaken done) override;
  void StartPreview() override;
  void StopPreview() override;
  bool IsPreviewing() const override { return _previewing; }
  int PreviewWidth() const override { return PREVIEW_WIDTH; }
  int PreviewHeight() const override { return PREVIEW_HEIGHT; }
  uint64_t FrameNumber() const override { return _frameNumber; }
  std::shared_ptr<const PixelImage> Frame() const override { return _previewing ? _frame : nullptr; }
  void Advance(double seconds) override;

  // The folder the pictures come from; the next shot is its first picture.
  void SetFolder(std::filesystem::path folder);
  const std::filesystem::path& folder() const { return _folder; }
  // The next `count` shots end as if the user had closed the camera application.
  void CancelNext(int count = 1) { _cancelNext += count; }
  // The next shot answers this path as it stands (a file that may not decode, one that is gone).
  void AnswerNext(std::string path) { _scriptedPaths.push_back(std::move(path)); }
  // The picture the preview shows; an invalid one goes back to the folder's first picture.
  void SetPreviewPicture(const PixelImage& picture);
  bool SetPreviewPictureFile(const std::filesystem::path& file);

  // What was asked: shots requested, shots answered with a path, shots cancelled.
  int picturesRequested = 0;
  int picturesTaken = 0;
  int picturesCancelled = 0;

  // A picture letterboxed into a width x height frame on dark grey.
  static PixelImage Letterbox(const PixelImage& picture, int width, int height);

 private:
  std::vector<std::filesystem::path> Pictures() const;
  std::string NextPicture();
  void MakeFrame();

  std::filesystem::path _folder;
  std::filesystem::path _outputFolder;
  size_t _nextIndex = 0;
  int _drawn = 0;
  int _cancelNext = 0;
  std::deque<std::string> _scriptedPaths;
  std::deque<std::pair<PictureTaken, std::string>> _answers;
  bool _previewing = false;
  bool _customPreview = false;
  PixelImage _previewPicture;
  std::shared_ptr<const PixelImage> _frame;
  uint64_t _frameNumber = 0;
};

}  // namespace varko::camera
