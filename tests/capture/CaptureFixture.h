#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "capture/Camera360Manager.h"
#include "core/app/CaptureContracts.h"
#include "core/ui/InterfaceManager.h"
#include "platform/camera/SimulatedCamera.h"
#include "platform/media/ImageCodec.h"
#include "platform/ui/Text.h"
#include "registration/VehicleRegisterManager.h"
#include "tests/registration/RegisterFixture.h"
#include "tests/support/AppHarness.h"

namespace varko::test {

// The real app at its home screen against the in-process simulator, user 17 signed in with
// registration 123 (plate ABC1D23), and the simulated camera shooting from a folder of its own.
class CaptureFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = AppHarness::StartAtHome();
    ASSERT_NE(harness, nullptr);
    sim = harness->sim();
    accounts.signedIn = true;
    accounts.userId = 17;
    accounts.user.id = 17;
    accounts.user.current_mode = DatabaseModel::UserMode::Normal;
    accounts.mode = DatabaseModel::UserMode::Normal;
    harness->app()->Provide<AccountsContract>(accounts);
    manager = harness->app()->Manager<VehicleRegisterManager>();
    ASSERT_NE(manager, nullptr);
    manager->Init();
    manager->CurrentRegister.id = 123;
    manager->CurrentRegister.plate = "ABC1D23";
    camera = dynamic_cast<camera::SimulatedCamera*>(camera::CameraService::Of(harness->runtime()));
    ASSERT_NE(camera, nullptr);
    shots = harness->temporaryRoot() / "shots";
    std::filesystem::create_directories(shots);
    camera->SetFolder(shots);
    capture = harness->app()->Get<CaptureContract>();
    ASSERT_NE(capture, nullptr);
  }
  void TearDown() override { harness.reset(); }

  // Writes picture i of the camera's folder (a JPEG whose colour tells it apart).
  void AddShot(int i) {
    platform::media::Texture t(320, 240);
    for (size_t p = 0; p < t.Pixels().size(); p += 4) {
      t.Pixels()[p] = static_cast<uint8_t>(20 + i * 23);
      t.Pixels()[p + 1] = static_cast<uint8_t>(p / 4 % 199);
      t.Pixels()[p + 2] = static_cast<uint8_t>(220 - i * 11);
      t.Pixels()[p + 3] = 255;
    }
    char name[32];
    std::snprintf(name, sizeof name, "shot_%02d.jpg", i);
    ASSERT_TRUE(platform::media::ImageCodec::SaveJpgFile(t, 90, shots / name).ok());
  }
  // A small picture (a reference or a place to stand) whose colour tells it apart.
  static platform::media::TextureHandle Picture(int seed) {
    platform::media::Texture t(64, 48);
    for (size_t i = 0; i < t.Pixels().size(); i += 4) {
      t.Pixels()[i] = static_cast<uint8_t>(seed * 29);
      t.Pixels()[i + 1] = 90;
      t.Pixels()[i + 2] = static_cast<uint8_t>(200 - seed * 7);
      t.Pixels()[i + 3] = 255;
    }
    return platform::media::TextureHandle::Create(std::move(t));
  }
  void Frames(int n = 3) { harness->Frame(n); }
  // An object under the canvas, shown or not.
  Object* At(const std::string& path) const {
    Object* canvas = harness->Find("Canvas");
    return canvas ? canvas->Find(path) : nullptr;
  }
  std::string TextAt(const std::string& path) const {
    Object* o = At(path);
    auto* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text() : std::string("<none>");
  }
  bool Shown(const std::string& path) const {
    Object* o = At(path);
    return o && o->activeInHierarchy();
  }
  Camera360Manager* Spherical() const { return harness->app()->Manager<Camera360Manager>(); }
  bool Pump(const std::function<bool()>& done) { return harness->RunUntilNetworked(done); }

  std::unique_ptr<AppHarness> harness;
  operator_sim::OperatorSim* sim = nullptr;
  SignedInAccounts accounts;
  VehicleRegisterManager* manager = nullptr;
  camera::SimulatedCamera* camera = nullptr;
  CaptureContract* capture = nullptr;
  std::filesystem::path shots;
};

}  // namespace varko::test
