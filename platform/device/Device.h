#pragma once

#include <cstdlib>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "platform/device/DeviceInfo.h"

namespace varko {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };
// The display's sleep time-out: the user's system setting, or never dimming and locking.
enum class SleepTimeout { SystemSetting, NeverSleep };

// Services of the host device that the application calls.
class DeviceServices {
 public:
  virtual ~DeviceServices() = default;
  // Sends the application to the background without ending it.
  virtual void MoveTaskToBack() = 0;
  virtual void SetScreenOrientation(ScreenOrientation orientation) = 0;
  virtual ScreenOrientation screenOrientation() const = 0;
  virtual void SetRunInBackground(bool run) = 0;
  // Subscribes to the platform's low-memory warning.
  virtual void OnLowMemory(std::function<void()> handler) = 0;
  // The device's system language as a language tag ("pt-BR", "es_PE.UTF-8") or name.
  virtual std::string systemLanguage() const = 0;
  // Hands an address to the system (browser, dialler, mail, store); false when no program on the
  // device takes it.
  virtual bool OpenUrl(const std::string& address) = 0;
  // Offers a text to the system's share sheet; a platform without one does nothing.
  virtual void ShareText(const std::string& title, const std::string& text) {
    (void)title;
    (void)text;
  }
  // One short vibration; a desktop has no motor, so it is a logged haptic there.
  virtual void Vibrate() = 0;
  // False when the platform reports that no network is reachable.
  virtual bool IsNetworkReachable() const = 0;
  // Sends one ICMP echo and waits at most timeoutMs for the reply; true when it came.
  virtual bool Ping(const std::string& address, int timeoutMs) = 0;
  // Identity and hardware facts of the device.
  virtual DeviceInfo deviceInfo() const = 0;
  virtual void SetSleepTimeout(SleepTimeout timeout) { _sleepTimeout = timeout; }
  SleepTimeout sleepTimeout() const { return _sleepTimeout; }

  // The shell reports the app going to the background (true) and coming back (false); the
  // subscribers run on the main thread, in the order they subscribed.
  void OnApplicationPause(std::function<void(bool paused)> handler) { _pauseHandlers.push_back(std::move(handler)); }
  void ReportApplicationPause(bool paused) {
    auto handlers = _pauseHandlers;
    for (auto& h : handlers) h(paused);
  }
  // Brings the application's window to the front (a click on its desktop notification); the
  // shell that has a window sets how.
  void SetBringToFront(std::function<void()> bring) { _bringToFront = std::move(bring); }
  void BringToFront() {
    ++broughtToFront;
    if (_bringToFront) _bringToFront();
  }
  int broughtToFront = 0;

 private:
  std::vector<std::function<void(bool)>> _pauseHandlers;
  std::function<void()> _bringToFront;
  SleepTimeout _sleepTimeout = SleepTimeout::SystemSetting;
};

// A device without a host platform: it records every call, and a test or the shell can raise
// the low-memory warning.
class SimulatedDevice : public DeviceServices {
 public:
  void MoveTaskToBack() override {
    ++movedToBack;
    calls.push_back("MoveTaskToBack");
  }
  void SetScreenOrientation(ScreenOrientation o) override {
    _orientation = o;
    calls.push_back("SetScreenOrientation:" + std::to_string(static_cast<int>(o)));
  }
  ScreenOrientation screenOrientation() const override { return _orientation; }
  void SetRunInBackground(bool run) override {
    runInBackground = run;
    calls.push_back(std::string("SetRunInBackground:") + (run ? "true" : "false"));
  }
  void OnLowMemory(std::function<void()> handler) override { _lowMemory.push_back(std::move(handler)); }
  // Settable; starts from $LANG, else "en".
  std::string systemLanguage() const override { return _systemLanguage; }
  void SetSystemLanguage(std::string language) { _systemLanguage = std::move(language); }
  // Records the address; a desktop run also hands it to `opener` (the desktop's opener), whose
  // answer is the result. Without `linkHandlers` no program takes it.
  bool OpenUrl(const std::string& address) override {
    openedUrls.push_back(address);
    calls.push_back("OpenUrl:" + address);
    if (!linkHandlers) return false;
    return opener ? opener(address) : true;
  }
  void ShareText(const std::string& title, const std::string& text) override {
    shared.push_back({title, text});
    calls.push_back("ShareText:" + title);
  }
  void Vibrate() override {
    ++vibrations;
    calls.push_back("Vibrate");
    if (onHaptic) onHaptic();
  }
  bool IsNetworkReachable() const override { return networkReachable; }
  bool Ping(const std::string& address, int timeoutMs) override {
    calls.push_back("Ping:" + address + ":" + std::to_string(timeoutMs));
    return pingAnswers;
  }
  DeviceInfo deviceInfo() const override { return info; }
  void RaiseLowMemory() {
    for (auto& h : _lowMemory) h();
  }

  int movedToBack = 0;
  int vibrations = 0;
  // A desktop run reports each haptic (the program prints it).
  std::function<void()> onHaptic;
  std::vector<std::string> openedUrls;
  // What was offered to the share sheet: title and text.
  std::vector<std::pair<std::string, std::string>> shared;
  bool networkReachable = true;
  bool pingAnswers = true;
  bool runInBackground = false;
  std::vector<std::string> calls;
  std::function<bool(const std::string&)> opener;
  // Whether the device has programs for outward links (browser, messaging app, dialler).
  bool linkHandlers = true;
  // The facts deviceInfo() reports; tests and the shell set them.
  DeviceInfo info{"simulated-device", "Simulated device", "Simulator", "Linux", "Simulated CPU", 2000, 4, 4096};

 private:
  static std::string EnvironmentLanguage() {
    const char* lang = std::getenv("LANG");
    return lang && *lang ? std::string(lang) : std::string("en");
  }

  ScreenOrientation _orientation = ScreenOrientation::Portrait;
  std::string _systemLanguage = EnvironmentLanguage();
  std::vector<std::function<void()>> _lowMemory;
};

}  // namespace varko
