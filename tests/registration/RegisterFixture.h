/*
 * Builds the setting the registration tests run in: an AppHarness on the NavMain scene, a
 * simulator that answers its requests, and a started VehicleRegisterManager working on
 * registration 123. Start has to run before the other helpers that need the app, because harness,
 * sim and manager are null until then. A test drives the manager, runs frames through Pump or
 * QueueEmpty until the network work is done, and then reads the simulator's log through Requests
 * and StorePuts. A test may reset harness and call Start again: manager and sim are then set anew,
 * while accounts stays the same object.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/net/AwsUploadManager.h"
#include "core/net/Database.h"
#include "platform/media/ImageCodec.h"
#include "registration/VehicleRegisterManager.h"
#include "tests/support/AppHarness.h"
#include "tests/support/FakeContracts.h"

namespace varko::test {

// The account manager's side as the registration sees it: a signed-in user a test shapes.
struct SignedInAccounts : FakeAccounts {
  DatabaseModel::User user;
  const DatabaseModel::User* SignedInUser() const override { return signedIn ? &user : nullptr; }
  std::string GetUserCnhFilename(bool upload) const override { return upload ? "CNH-17-up.jpg" : "CNH-17.jpg"; }
  std::string GetUserSelfieFilename(bool upload) const override { return upload ? "selfie-17-up.jpg" : "selfie-17.jpg"; }
};

// The small test scene with the in-process simulator (or one shared across restarts), the
// registration manager started, and user 17 signed in.
class RegisterFixture : public ::testing::Test {
 protected:
  // The caller keeps ownership of sharedSim and has to keep it running for as long as the harness
  // uses it. Left null, the harness starts a simulator of its own.
  struct Boot {
    std::filesystem::path persistentRoot;
    std::filesystem::path temporaryRoot;
    operator_sim::OperatorSim* sharedSim = nullptr;
    std::function<void(Config&)> adjust;
  };

  void Start() { Start(Boot{}); }
  void Start(Boot boot) {
    AppHarness::Options o;
    o.scenesDir = std::filesystem::path(VARKO_TEST_DATA) / "scenes";
    o.config = *Config::LoadFile(std::filesystem::path(VARKO_SOURCE_DIR) / "config" / "dev.json");
    // A cut or stalled upload is seen within a second, on the loopback.
    o.config.Set("aws.lowSpeedSeconds", 1);
    o.persistentRoot = boot.persistentRoot;
    o.temporaryRoot = boot.temporaryRoot;
    if (boot.sharedSim) {
      o.config.SetSimPort(boot.sharedSim->Port());
      o.config.Set("tls.caFile", boot.sharedSim->CaPath().string());
    } else {
      o.startSimulator = true;
    }
    // Runs after the settings above and before the harness takes the configuration, so a test can
    // override any of them.
    if (boot.adjust) boot.adjust(o.config);
    harness = std::make_unique<AppHarness>(o);
    ASSERT_TRUE(harness->Start("NavMain"));
    sim = boot.sharedSim ? boot.sharedSim : harness->sim();
    accounts.signedIn = true;
    accounts.userId = 17;
    accounts.user.id = 17;
    accounts.user.name = "Ana Clara Souza";
    accounts.user.email = "ana.souza@example.com";
    accounts.user.current_mode = DatabaseModel::UserMode::Normal;
    // The user is filled in and provided before Init runs. Tests that change accounts after Start
    // rely on the app reading this very object.
    harness->app()->Provide<AccountsContract>(accounts);
    manager = harness->app()->Manager<VehicleRegisterManager>();
    ASSERT_NE(manager, nullptr);
    manager->Init();
    manager->CurrentRegister.id = 123;
    manager->CurrentRegister.plate = "ABC1D23";
  }
  // Members are destroyed in reverse order, so accounts would go before harness. Resetting here
  // ends the app while the accounts it was given still exist.
  void TearDown() override { harness.reset(); }

  bool Pump(const std::function<bool()>& done) { return harness->RunUntilNetworked(done); }
  bool QueueEmpty() {
    return Pump([&] { return manager->UploadsLeft() == 0; });
  }

  std::vector<operator_sim::SimRequest> Requests(const std::string& endpoint) const {
    std::vector<operator_sim::SimRequest> out;
    for (auto& r : sim->Log())
      if (r.endpoint == endpoint) out.push_back(r);
    return out;
  }
  // The object-store requests, in arrival order, as bucket + "/" + key.
  std::vector<std::string> StorePuts() const {
    // Refused and broken attempts are listed too, so a file sent twice appears twice. Host
    // b.s3.localhost with path /17/123/x.jpg gives b/17/123/x.jpg.
    std::vector<std::string> out;
    for (auto& r : sim->Log())
      if (r.method == "PUT" && r.host.ends_with(".s3.localhost"))
        out.push_back(r.host.substr(0, r.host.find(".s3.localhost")) + r.path);
    return out;
  }
  // The simulator's store is keyed by the bare bucket name, while the app is configured with
  // hosts. A host without the suffix comes back whole, because substr accepts npos as a length.
  std::string Bucket(const std::string& host) const { return host.substr(0, host.find(".s3.localhost")); }

  // A small picture whose colour tells it apart.
  static platform::media::TextureHandle Picture(int seed) {
    platform::media::Texture t(64, 48);
    for (size_t i = 0; i < t.Pixels().size(); i += 4) {
      // The cast wraps at 256: seed 9 gives 261, stored as 5. Since 29 is odd, no two seeds less
      // than 256 apart share this value.
      t.Pixels()[i] = static_cast<uint8_t>(seed * 29);
      t.Pixels()[i + 1] = static_cast<uint8_t>(i / 4 % 251);
      t.Pixels()[i + 2] = static_cast<uint8_t>(200 - seed * 7);
      t.Pixels()[i + 3] = 255;
    }
    return platform::media::TextureHandle::Create(std::move(t));
  }
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The path follows CurrentRegister, so a changed id or plate points to another file.
  std::filesystem::path Local(VehicleRegisterImageType type, int i) const {
    return manager->LocalPath(type, manager->GetImageFilename(type, i));
  }
  // The seed follows the shot and not the local number: local picture 3 holds Picture(2), and
  // picture 0 holds Picture(7).
  void SaveExteriorSet() {
    // The camera's shot i is local picture i + 1, its last shot picture 0.
    for (int shot = 0; shot < VehicleRegisterManager::NUMBER_OF_EXTERIOR_PICTURES; ++shot)
      manager->SaveExteriorPicture(Picture(shot), shot);
  }

  std::unique_ptr<AppHarness> harness;
  operator_sim::OperatorSim* sim = nullptr;
  SignedInAccounts accounts;
  VehicleRegisterManager* manager = nullptr;
};

}  // namespace varko::test
