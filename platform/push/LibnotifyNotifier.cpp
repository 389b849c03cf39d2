/*
 * Shows desktop notifications through libnotify and hands their clicks back on the thread that
 * calls Poll. Each notification has an entry in a list, and that entry's address is the user data
 * of its GLib callbacks. The callbacks only queue the click or mark the entry closed; Poll then
 * runs the queued clicks and releases the closed entries.
 */
#include <libnotify/notify.h>

#include <list>

#include "platform/push/DesktopNotifier.h"

namespace platform::push {

namespace {

// libnotify's notifications; their click callbacks arrive through GLib's default main context,
// which Poll iterates without blocking.
class LibnotifyNotifier : public DesktopNotifier {
 public:
  explicit LibnotifyNotifier(std::string appName) : _appName(std::move(appName)) {}
  ~LibnotifyNotifier() override {
    for (Open& open : _open) {
      // The handlers hold the entry's address, so they are removed before the list goes away;
      // another holder of the notification could otherwise still signal into it.
      g_signal_handlers_disconnect_by_data(open.notification, &open);
      g_object_unref(open.notification);
    }
    if (_initialised) notify_uninit();
  }

  bool Show(const std::string& title, const std::string& body, std::function<void()> onClick,
            std::string& error) override {
    if (!_initialised) {
      // The first failure is remembered, so later calls fail at once without trying to start
      // libnotify again.
      if (_failed || !notify_init(_appName.c_str())) {
        _failed = true;
        error = "libnotify could not start (no session bus)";
        return false;
      }
      _initialised = true;
    }
    NotifyNotification* n = notify_notification_new(title.c_str(), body.c_str(), nullptr);
    // A std::list keeps its elements in place as others come and go, which the &open pointers
    // given out below depend on.
    Open& open = _open.emplace_back();
    open.notification = n;
    open.onClick = std::move(onClick);
    open.owner = this;
    // "default" is the action a notification server invokes when the notification itself is
    // clicked.
    notify_notification_add_action(n, "default", "Open", &LibnotifyNotifier::Clicked, &open, nullptr);
    g_signal_connect(n, "closed", G_CALLBACK(&LibnotifyNotifier::Closed), &open);
    GError* gerror = nullptr;
    if (!notify_notification_show(n, &gerror)) {
      error = gerror && gerror->message ? gerror->message : "the notification was not shown";
      if (gerror) g_error_free(gerror);
      Forget(&open);
      return false;
    }
    return true;
  }

  void Poll() override {
    if (!_initialised) return;
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    // Taken out before running, so a click that leads back into this notifier cannot disturb the
    // loop.
    auto clicks = std::move(_clicked);
    _clicked.clear();
    for (auto& click : clicks)
      if (click) click();
    std::erase_if(_open, [](const Open& o) {
      if (!o.closed) return false;
      g_object_unref(o.notification);
      return true;
    });
  }

  bool HasOpen() const override { return !_open.empty(); }

 private:
  struct Open {
    NotifyNotification* notification = nullptr;
    std::function<void()> onClick;
    LibnotifyNotifier* owner = nullptr;
    bool closed = false;
  };

  static void Clicked(NotifyNotification*, char*, gpointer data) {
    auto* open = static_cast<Open*>(data);
    // Moving the callback out means a second click on the same notification queues nothing.
    if (open->onClick) open->owner->_clicked.push_back(std::move(open->onClick));
    open->onClick = nullptr;
  }
  // Only marks the entry: the signal is still being emitted here, so the release is left to Poll.
  static void Closed(NotifyNotification*, gpointer data) { static_cast<Open*>(data)->closed = true; }

  void Forget(Open* open) {
    _open.remove_if([open](const Open& o) {
      if (&o != open) return false;
      g_object_unref(o.notification);
      return true;
    });
  }

  std::string _appName;
  bool _initialised = false;
  bool _failed = false;
  std::list<Open> _open;
  std::vector<std::function<void()>> _clicked;
};

}  // namespace

std::unique_ptr<DesktopNotifier> MakeLibnotifyNotifier(const std::string& appName) {
  return std::make_unique<LibnotifyNotifier>(appName);
}

}  // namespace platform::push
