/*
 * Each opening asks the controller for the pictures, then a coroutine checks once a frame until
 * they are all present or the time runs out. On success the held textures go onto their parts, and
 * the section thresholds are computed again a moment later because the pictures change the section
 * heights. On a timeout the page is left for "Home" with a toast. Closing empties the parts first
 * and then lets the controller release the pictures. ForEachPart pairs each part with its texture
 * for both filling and emptying.
 */
#include "home/info/AboutView.h"

#include <memory>

#include "core/app/AppManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

namespace varko {

namespace {

constexpr const char* CONTENT = "ScrollView/Viewport/Content/";

// An empty handle gives null pixels, which SetPicture passes on, so a picture that is not held
// empties its part.
std::shared_ptr<const PixelImage> PixelsOf(const platform::media::TextureHandle& texture) {
  if (!texture) return nullptr;
  auto image = std::make_shared<PixelImage>();
  image->width = texture->Width();
  image->height = texture->Height();
  image->rgba = texture->Pixels();
  return image;
}

// Pictures go on an Image or a RawImage, whichever the part carries.
void SetPicture(Object* part, std::shared_ptr<const PixelImage> pixels) {
  if (!part) return;
  // Just one branch runs, so the pixels are moved once at most. A part that carries both
  // components gets the picture on its Image.
  if (auto* image = part->GetComponent<Image>()) image->SetTexture(std::move(pixels));
  else if (auto* raw = part->GetComponent<RawImage>()) raw->SetTexture(std::move(pixels));
}

}  // namespace

void AboutView::OnInit() {
  controller()->Init();
  LocalizationManager* translations = localizationManager();
  // The language is read once, here. Without a localization manager the founders stay shown.
  _foundersHidden = translations && translations->CurrentLanguage() == LocalizationManager::AppLanguage::es_pe;
  if (_foundersHidden) {
    for (const char* path : {"ScrollView/Viewport/Content/Founders", "BackgroundSegmentedControl/FoundersBar",
                             "SegmentedControl/FoundersButton"}) {
      if (Object* part = FindChildObject(path)) part->SetActive(false);
    }
    if (Object* about = FindChildObject("SegmentedControl/AboutButton")) about->rect().anchoredPosition.x = 160;
    if (Object* photos = FindChildObject("SegmentedControl/PhotosButton")) photos->rect().anchoredPosition.x = -160;
  }
  // The rule captures a copy of the flag, so it doesn't depend on the view's fields when a scroll
  // event calls it.
  const bool hidden = _foundersHidden;
  // The order of the paths fixes the segment numbers that AboutSegment returns: 0 about, 1
  // founders, 2 photos. The founders keep their entry even when hidden, so that photos stays 2.
  _sections.Wire(*this, {"SegmentedControl/AboutButton", "SegmentedControl/FoundersButton", "SegmentedControl/PhotosButton"},
                 {"ScrollView/Viewport/Content/About", "ScrollView/Viewport/Content/Founders",
                  "ScrollView/Viewport/Content/Photos"},
                 [hidden](float y, const std::vector<float>& t, int current) {
                   return SectionRules::AboutSegment(y, t, current, hidden);
                 });
}

void AboutView::OnOpened() {
  _picturesShown = false;
  // This has to come before the coroutine, which waits for the pictures but starts no load itself.
  controller()->LoadImages(true);
  StartCoroutine(WaitForImages());
}

Task AboutView::WaitForImages() {
  interfaceManager()->SetLoading(true, "loading", true);
  double waited = 0;
  while (true) {
    // Tested before the time is added, so pictures that become complete in the last frame still
    // count as a success.
    if (controller()->ImagesLoaded()) {
      interfaceManager()->SetLoading(false);
      Initialize();
      co_return;
    }
    // Frame times are summed and the limit is strict. With frames of 0.5 s the sum is exactly 12
    // at the 24th check, which still waits, and 12.5 at the 25th, which gives up.
    waited += runtime().time().deltaTime();
    if (waited > WAIT_SECONDS) {
      // The overlay is taken down on this exit too, since it would otherwise stay over the page
      // that follows.
      interfaceManager()->SetLoading(false);
      interfaceManager()->SetInterface("Home", false, true);
      LocalizationManager* translations = localizationManager();
      AndroidUtils::ShowToastMessage(runtime(), translations ? translations->GetValue("download-error") : "download-error");
      co_return;
    }
    co_await NextFrame();
  }
}

void AboutView::ForEachPart(
    const std::function<void(const std::string& path, const platform::media::TextureHandle&)>& visit) {
  AboutController* c = controller();
  visit(std::string(CONTENT) + "About/Image", c->aboutTexture);
  visit(std::string(CONTENT) + "Founders/Founder1/Mask/Image", c->founder1Texture);
  visit(std::string(CONTENT) + "Founders/Founder2/Mask/Image", c->founder2Texture);
  for (int i = 0; i < AboutController::GALLERY_SIZE; ++i) {
    const auto index = static_cast<size_t>(i);
    // Part names count from 0, so Image0 to Image6 match the array indices of both galleries.
    visit(std::string(CONTENT) + "Photos/Gallery1ScrollView/Viewport/Content/Image" + std::to_string(i),
          c->firstGalleryPictures[index]);
    visit(std::string(CONTENT) + "Photos/Gallery2ScrollView/Viewport/Content/Image" + std::to_string(i),
          c->secondGalleryPictures[index]);
  }
}

void AboutView::Initialize() {
  ForEachPart([this](const std::string& path, const platform::media::TextureHandle& texture) {
    SetPicture(FindChildObject(path), PixelsOf(texture));
  });
  _picturesShown = true;
  StartCoroutine(RebuildSections());
}

Task AboutView::RebuildSections() {
  // The section heights follow the pictures once the layout has run with them.
  co_await WaitForSecondsRealtime(0.1);
  // The thresholds from OnInit were measured before the pictures were on their parts.
  _sections.ComputeThresholds();
}

void AboutView::ClearParts() {
  ForEachPart([this](const std::string& path, const platform::media::TextureHandle&) {
    SetPicture(FindChildObject(path), nullptr);
  });
}

void AboutView::OnClosed() {
  // The parts let go of their pictures before the controller releases them.
  ClearParts();
  _picturesShown = false;
  controller()->ClearImages();
}

}  // namespace varko
