/*
 * Reads two configured image addresses when the component starts and queues a download for each,
 * whose result is put into an image view below this object. A missing part stops only the image
 * concerned, with a warning in the log.
 */
#include "core/ui/DownloadImageTest.h"

#include <memory>

#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/net/DownloadAndSaveTasks.h"
#include "core/net/DownloadManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneRead.h"

namespace varko {

void DownloadImageTest::Load(const SceneValues& values) {
  image1 = ReadString(values, "image1", image1);
  image2 = ReadString(values, "image2", image2);
}

void DownloadImageTest::Start() {
  const Config& config = AppContext::Of(runtime()).config;
  Show(config.GetString("diagnostics.image1Url"), image1);
  Show(config.GetString("diagnostics.image2Url"), image2);
}

void DownloadImageTest::Show(const std::string& url, const std::string& viewPath) {
  AppManager* app = AppManager::GetInstance(runtime());
  DownloadManager* queue = app ? app->GetDownloadManager() : nullptr;
  // An unset scene field gives an empty path and so no view, which ends in the warning below.
  Object* target = viewPath.empty() ? nullptr : object().Find(viewPath);
  Image* view = target ? target->GetComponent<Image>() : nullptr;
  if (url.empty() || !queue || !view) {
    Log::Warning("DownloadImageTest: no address, queue or image view for \"" + viewPath + "\"");
    return;
  }
  // The view may be gone before the image arrives, so the callback holds a handle instead of the
  // pointer.
  Handle<Component> viewHandle = view->handle();
  queue->Add(queue->Tasks().ReadImageOnline(
                 url,
                 [viewHandle](platform::media::TextureHandle texture, platform::media::Bytes) {
                   // The cast holds because the handle was taken from an Image.
                   auto* image = static_cast<Image*>(viewHandle.Get());
                   // Without a texture the view keeps the picture it had.
                   if (!image || !texture) return;
                   auto pixels = std::make_shared<PixelImage>();
                   pixels->width = texture->Width();
                   pixels->height = texture->Height();
                   pixels->rgba = texture->Pixels();
                   image->SetTexture(std::move(pixels));
                 }),
             "", {}, handle());
}

}  // namespace varko
