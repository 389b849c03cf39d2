#pragma once

#include <array>
#include <string>

#include "core/ui/ControllerBase.h"
#include "platform/media/DecodedImage.h"
#include "platform/media/Texture.h"

namespace varko {

class AboutView;
class DownloadManager;
class FileManager;

// The About page's 16 pictures. They are not part of the application: each is read from the
// temporary cache ("about/image/" under it) when there, else downloaded once from the media host
// into that folder. The controller holds them only while the page is shown.
class AboutController : public Controller<AboutView> {
 public:
  using TextureHandle = platform::media::TextureHandle;
  static constexpr const char* IMAGE_DIRECTORY = "about/image/";
  static constexpr int GALLERY_SIZE = 7;
  enum class AboutImageType { About = 0, Founder1 = 1, Founder2 = 2 };
  static const char* ImageName(AboutImageType type);
  // "gallery" + gallery + "-" + index + ".jpg", gallery 1 or 2, index 0..6.
  static std::string GalleryImageName(int gallery, int index);

  void Init();
  // Starts loading every missing picture; `reset` (or a gallery not made yet) empties the galleries.
  void LoadImages(bool reset);
  // The About picture, both founders' and all 14 gallery pictures are present.
  bool ImagesLoaded() const;
  // Releases every held picture and memory; every picture then counts as missing. Downloads still
  // running go on filling the cache, and their results are not taken any more.
  void ClearImages();

  std::array<TextureHandle, GALLERY_SIZE> firstGalleryPictures;
  std::array<TextureHandle, GALLERY_SIZE> secondGalleryPictures;
  TextureHandle aboutTexture;
  TextureHandle founder1Texture;
  TextureHandle founder2Texture;

 private:
  // A picture's place: -1 About, -3 first founder, -2 second founder, 0..6 first gallery, 10..16
  // second gallery.
  TextureHandle* Slot(int place);
  void LoadPicture(const std::string& fileName, int place);
  void Put(int place, const platform::media::Bytes& bytes);
  static void Release(TextureHandle& picture);
  void ReleaseGalleries();

  DownloadManager* _downloadManager = nullptr;
  FileManager* _fileManager = nullptr;
  bool _galleriesMade = false;
  int _generation = 0;
};

}  // namespace varko
