#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace varko {

// Held by a cell or viewer that asks for vehicle images: callbacks wrapped by Guard run only
// while the holder still shows the record it asked for. Show() for another record (or the
// guard's end) drops every result still on its way for the earlier one.
class VehicleImageGuard {
 public:
  VehicleImageGuard() : _record(std::make_shared<int>(0)) {}
  VehicleImageGuard(const VehicleImageGuard&) = delete;
  VehicleImageGuard& operator=(const VehicleImageGuard&) = delete;

  // The holder now shows another record.
  void Show() { _record = std::make_shared<int>(0); }

  // The callback, run only while the record it was made for is still shown.
  template <class F>
  auto Guard(F callback) const {
    return [record = std::weak_ptr<int>(_record), callback = std::move(callback)](auto&&... args) {
      if (record.expired()) return;
      if constexpr (std::is_constructible_v<bool, const F&>) {
        if (!static_cast<bool>(callback)) return;
      }
      callback(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<int> _record;
};

}  // namespace varko
