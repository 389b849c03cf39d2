#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/app/AppManager.h"
#include "core/net/DownloadAndSaveTasks.h"
#include "core/net/DownloadManager.h"
#include "core/ui/ViewBase.h"
#include "tests/support/AppHarness.h"

namespace varko::test {

// The app booted headless against the in-process simulator, with its download queue at hand.
class DownloadFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = AppHarness::StartFixture(true);
    ASSERT_NE(harness, nullptr);
    queue = harness->app()->GetDownloadManager();
    ASSERT_NE(queue, nullptr);
  }
  void TearDown() override {
    // Releases replies the simulator still holds back.
    if (harness && harness->sim()) harness->sim()->Reset();
    // The app ends (its waiting jobs end as cancelled, calling back) while the test's own
    // members, which those callbacks write to, still live.
    harness.reset();
  }
  // Runs frames until `predicate` holds, letting the network move between frames so that the
  // virtual clock does not run ahead of loopback transfers.
  bool Pump(const std::function<bool()>& predicate, double step = 1.0 / 30.0) {
    return harness->RunUntil(
        [&] {
          if (predicate()) return true;
          harness->http().WaitForActivity(2);
          return false;
        },
        step);
  }
  std::string MediaUrl(const std::string& path) const { return harness->sim()->Url("media.localhost", path); }
  static std::string MediaKey(const std::string& path) { return "media.localhost" + path; }
  std::string Folder() const { return (harness->persistentRoot() / "downloads").string() + "/"; }
  static std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::string SourceMedia(const std::string& path) {
    return ReadAll(std::filesystem::path(VARKO_SOURCE_DIR) / "tools/operator-sim/media" / path.substr(1));
  }
  int RequestsFor(const std::string& path) const {
    int n = 0;
    for (const auto& r : harness->sim()->Log()) n += r.path == path ? 1 : 0;
    return n;
  }

  std::unique_ptr<AppHarness> harness;
  DownloadManager* queue = nullptr;
};

}  // namespace varko::test
