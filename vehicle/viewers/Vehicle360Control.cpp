#include "vehicle/viewers/Vehicle360Control.h"

#include "core/app/AppManager.h"
#include "core/net/VehicleManager.h"
#include "core/storage/FileManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/PixelImage.h"
#include "platform/ui/RawImage.h"

namespace varko {

namespace {

std::shared_ptr<PixelImage> ToPixels(platform::media::TextureHandle texture) {
  const platform::media::Texture* t = texture.get();
  if (!t || t->Width() <= 0 || t->Height() <= 0) return nullptr;
  auto pixels = std::make_shared<PixelImage>();
  pixels->width = t->Width();
  pixels->height = t->Height();
  pixels->rgba = t->Pixels();
  texture.Destroy();
  return pixels;
}

}  // namespace

void Vehicle360Control::Initialize(const DatabaseModel::VehicleDetails& vehicle) {
  Clear();
  _vehicleId = vehicle.id;
  exteriorLoaded = true;
  interiorLoaded = true;
  if (vehicle.galeria_link.empty()) return;
  AppManager* app = AppManager::GetInstance(runtime());
  VehicleManager* vm = app ? app->GetVehicleManager() : nullptr;
  if (!vm) return;
  using Kind = VehicleManager::VehicleImageType;
  const std::string link = vehicle.galeria_link.front();
  const int id = vehicle.id;
  ShowLoading(true);
  if (vm->CheckFile(Kind::GALLERY, id, link)) return ShowPicture(ToPixels(vm->ReadVehicleImage(Kind::GALLERY, id, link)));
  auto self = handleAs<Vehicle360Control>();
  auto onDownloaded = _guard.Guard([self](const VehicleManager::ImageBytes& bytes) {
    Vehicle360Control* control = self.Get();
    if (!control) return;
    FileManager* files = AppManager::GetInstance(control->runtime())->GetFileManager();
    auto decoded = files ? files->ReadTexture(bytes) : platform::media::TextureResult{};
    control->ShowPicture(decoded.ok() ? ToPixels(std::move(decoded.texture)) : nullptr);
  });
  auto onError = _guard.Guard([self, id] {
    Log::Error("ERROR ON TEXTURE DOWNLOAD : " + std::to_string(id));
    (void)self;
  });
  vm->SetVehicleImageToDownload(Kind::GALLERY, id, link, "", onDownloaded, onError);
}

void Vehicle360Control::ShowPicture(std::shared_ptr<PixelImage> picture) {
  if (!picture) return;
  ShowLoading(false);
  _hasPicture = true;
  if (Object* o = object().Find("MainPicture")) {
    o->SetActive(true);
    if (auto* image = o->GetComponent<RawImage>()) image->SetTexture(std::move(picture));
  }
}

void Vehicle360Control::ShowLoading(bool on) {
  if (Object* o = object().Find("LoadingIcon")) o->SetActive(on);
}

void Vehicle360Control::InitializeFullscreenExteriorOnBackground() { fullExteriorLoaded = true; }
void Vehicle360Control::InitializeFullscreenInteriorOnBackground() { fullInteriorLoaded = true; }

void Vehicle360Control::Clear() {
  _guard.Show();
  _vehicleId = 0;
  _hasPicture = false;
  exteriorLoaded = interiorLoaded = fullExteriorLoaded = fullInteriorLoaded = false;
  loadingFullExterior = loadingFullInterior = false;
  if (Object* o = object().Find("MainPicture")) {
    if (auto* image = o->GetComponent<RawImage>()) image->SetTexture(nullptr);
    o->SetActive(false);
  }
  ShowLoading(false);
}

}  // namespace varko
