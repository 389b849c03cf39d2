#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::push {

// Shows a message as a desktop notification while the application is in the background; a click
// on it runs `onClick` on the main thread (from Poll).
class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;
  // False, with `error` set, when no notification could be shown (no daemon, no session bus).
  virtual bool Show(const std::string& title, const std::string& body, std::function<void()> onClick,
                    std::string& error) = 0;
  // Runs the clicks that arrived; called once per frame on the main thread.
  virtual void Poll() {}
  // Whether shown notifications are still open (the frame loop then keeps looking for clicks).
  virtual bool HasOpen() const { return false; }
};

// The freedesktop notifications of the user's session over D-Bus (libnotify).
std::unique_ptr<DesktopNotifier> MakeLibnotifyNotifier(const std::string& appName);

// A run without a desktop (headless): nothing is shown; the caller logs and goes on.
class NoDesktopNotifier : public DesktopNotifier {
 public:
  bool Show(const std::string&, const std::string&, std::function<void()>, std::string& error) override {
    error = "no desktop in this run";
    return false;
  }
};

// Records what would be shown, and lets a test click it.
class RecordingNotifier : public DesktopNotifier {
 public:
  struct Shown {
    std::string title;
    std::string body;
    std::function<void()> onClick;
  };
  bool Show(const std::string& title, const std::string& body, std::function<void()> onClick,
            std::string& error) override {
    if (!available) {
      error = "no notification daemon";
      return false;
    }
    shown.push_back({title, body, std::move(onClick)});
    return true;
  }
  bool HasOpen() const override { return !shown.empty(); }
  // Clicks the notification shown `index`-th; false when there is none.
  bool Click(size_t index) {
    if (index >= shown.size() || !shown[index].onClick) return false;
    auto click = std::move(shown[index].onClick);
    shown[index].onClick = nullptr;
    click();
    return true;
  }
  bool available = true;
  std::vector<Shown> shown;
};

}  // namespace platform::push
