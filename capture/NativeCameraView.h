#pragma once

#include <string>
#include <vector>

#include "capture/NativeCameraController.h"
#include "core/app/CaptureContracts.h"
#include "core/ui/ViewBase.h"
#include "platform/media/Texture.h"

namespace varko {

class AspectRatioFitter;
class AudioSource;
class Button;
class RawImage;
class Text;

// The camera screen ("NativeCamera"): a series of still pictures for one purpose, each shot taken
// by the device's camera application and handed at once to the registration's save operation.
// Three layouts (portrait, landscape, studio) with the prompt, the reference picture and, for
// the exterior, where to stand; the studio set of 18 shots goes on by itself and ends in an
// upload-progress window that stays until every shot has landed.
class NativeCameraView : public View<NativeCameraController> {
 public:
  static constexpr const char* SCREEN = "NativeCamera";

  // State, in the order of the system's own screen.
  std::vector<platform::media::TextureHandle> pictures;
  std::vector<platform::media::TextureHandle> references;
  std::vector<platform::media::TextureHandle> positionReferences;
  std::vector<std::string> messages;
  int picturesQtt = 0;
  int currentPicture = 0;
  bool finished = false;
  CaptureCameraType cameraType = CaptureCameraType::CRLV;
  CaptureCameraOrientation cameraOrientation = CaptureCameraOrientation::Landscape;

  void Initialize(CaptureCameraType type, CaptureCameraOrientation orientation, int photosQtt,
                  std::vector<std::string> photoMessages, std::vector<platform::media::TextureHandle> referenceTextures,
                  int currentPhoto);
  void TakePhoto();
  // The prompt of shot i by the prompt rule.
  std::string PromptFor(int i) const;
  // The upload-progress window of the studio set.
  void OpenUpload360Window();
  void Update360Window();
  bool Upload360WindowShown() const;
  CameraResult Result() const { return {cameraType, currentPicture, finished}; }

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

 private:
  void LoadNewPictureInfo();
  void OnPictureTaken(const std::string& path);
  void PrepareForNextPicture();
  void SaveImage();
  void ReleasePictures();
  void ShowLayout(Object* shown);

  struct Layout {
    Object* root = nullptr;
    Text* prompt = nullptr;
    Button* take = nullptr;
    Button* close = nullptr;
    Object* image = nullptr;
  };
  Layout _landscape, _portrait, _studio;
  Button* _finishButton = nullptr;
  Object* _positionReference = nullptr;
  RawImage* _positionImage = nullptr;
  Object* _uploadedImagesView = nullptr;
  Object* _notUploaded = nullptr;
  Text* _uploadedText = nullptr;
  AudioSource* _audioSource = nullptr;
  // A shot is being taken: the camera application is open.
  bool _taking = false;
};

}  // namespace varko
