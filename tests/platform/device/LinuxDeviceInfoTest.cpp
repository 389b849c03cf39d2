#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/device/LinuxDeviceInfo.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"

namespace varko {
namespace {

class LinuxDeviceInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("device-info-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << text;
  }
  std::filesystem::path root;
};

TEST_F(LinuxDeviceInfoTest, EmptyRootGivesEmptyFactsWithoutFailing) {
  const DeviceInfo info = LinuxDeviceInfo(root).Read();
  EXPECT_EQ(info.uniqueId, "");
  EXPECT_EQ(info.name, "");
  EXPECT_EQ(info.model, "");
  EXPECT_EQ(info.osVersion, "");
  EXPECT_EQ(info.processorType, "");
  EXPECT_EQ(info.processorFrequencyMHz, 0);
  EXPECT_EQ(info.processorCount, 0);
  EXPECT_EQ(info.memorySizeMB, 0);
}

TEST_F(LinuxDeviceInfoTest, ReadsEveryFactFromItsFile) {
  Write("etc/machine-id", "0123456789abcdef0123456789abcdef\n");
  Write("etc/hostname", "workbench\n");
  Write("sys/devices/virtual/dmi/id/product_name", "ThinkBox 9\n");
  Write("proc/sys/kernel/ostype", "Linux\n");
  Write("proc/sys/kernel/osrelease", "6.1.0-test\n");
  Write("proc/cpuinfo",
        "processor\t: 0\nmodel name\t: Test CPU @ 2.40GHz\ncpu MHz\t\t: 2400.125\n\n"
        "processor\t: 1\nmodel name\t: Test CPU @ 2.40GHz\ncpu MHz\t\t: 2400.125\n");
  Write("proc/meminfo", "MemTotal:       16303532 kB\nMemFree:         1000 kB\n");
  const DeviceInfo info = LinuxDeviceInfo(root).Read();
  EXPECT_EQ(info.name, "workbench");
  EXPECT_EQ(info.model, "ThinkBox 9");
  EXPECT_EQ(info.osVersion, "Linux 6.1.0-test");
  EXPECT_EQ(info.processorType, "Test CPU @ 2.40GHz");
  EXPECT_EQ(info.processorFrequencyMHz, 2400);
  EXPECT_EQ(info.processorCount, 2);
  EXPECT_EQ(info.memorySizeMB, 15921);
  // The id is a digest of the machine id, never the raw id.
  EXPECT_EQ(info.uniqueId.size(), 64u);
  EXPECT_EQ(info.uniqueId.find("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(info.uniqueId, LinuxDeviceInfo(root).UniqueId());
}

// The id is keyed per application: not the plain hash of the machine id, different for another
// application identifier, and the same on every read.
TEST_F(LinuxDeviceInfoTest, TheUniqueIdIsDerivedPerApplication) {
  Write("etc/machine-id", "0123456789abcdef0123456789abcdef\n");
  const std::string mine = LinuxDeviceInfo(root, "com.example.vehiclemarket").UniqueId();
  const std::string theirs = LinuxDeviceInfo(root, "com.example.other").UniqueId();
  EXPECT_EQ(mine.size(), 64u);
  EXPECT_NE(mine, theirs);
  EXPECT_EQ(mine, LinuxDeviceInfo(root, "com.example.vehiclemarket").UniqueId());
  const auto plain = platform::crypto::Hex::Encode(platform::crypto::Digest::Sha256(std::string_view("0123456789abcdef0123456789abcdef")));
  EXPECT_NE(mine, plain);
  // HMAC-SHA256 keyed with the machine id's 16 bytes over the identifier.
  const auto key = platform::crypto::Hex::Decode("0123456789abcdef0123456789abcdef");
  ASSERT_TRUE(key);
  EXPECT_EQ(mine, platform::crypto::Hex::Encode(platform::crypto::Digest::HmacSha256(*key, std::string_view("com.example.vehiclemarket"))));
}

TEST_F(LinuxDeviceInfoTest, MalformedFilesGiveZeroNotGarbage) {
  Write("proc/cpuinfo", "processor : x\ncpu MHz : fast\nHardware : Board X\n");
  Write("proc/meminfo", "MemTotal: lots kB\n");
  Write("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "1800000\n");
  const LinuxDeviceInfo reader(root);
  EXPECT_EQ(reader.ProcessorFrequencyMHz(), 0);
  EXPECT_EQ(reader.MemorySizeMB(), 0);
  EXPECT_EQ(reader.ProcessorType(), "Board X");
  EXPECT_EQ(reader.ProcessorCount(), 1);
}

TEST_F(LinuxDeviceInfoTest, FallsBackToCpufreqAndKernelHostname) {
  Write("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "1800000\n");
  Write("proc/sys/kernel/hostname", "fallback-host\n");
  Write("proc/sys/kernel/osrelease", "5.10\n");
  const LinuxDeviceInfo reader(root);
  EXPECT_EQ(reader.ProcessorFrequencyMHz(), 1800);
  EXPECT_EQ(reader.Name(), "fallback-host");
  EXPECT_EQ(reader.OsVersion(), "5.10");
}

TEST(LinuxDeviceInfoHost, ReadsTheRunningHost) {
  const DeviceInfo info = LinuxDeviceInfo().Read();
  EXPECT_GT(info.processorCount, 0);
  EXPECT_FALSE(info.osVersion.empty());
}

}  // namespace
}  // namespace varko
