#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace platform::media {

// A shared reference to a loaded asset (texture, audio clip). Copies refer to the same asset;
// `Destroy` through any copy releases it and every copy then reads as empty. The asset is also
// released when the last copy goes away.
template <typename T>
class AssetHandle {
 public:
  AssetHandle() = default;

  static AssetHandle Create(T value) {
    AssetHandle handle;
    handle._slot = std::make_shared<Slot>();
    handle._slot->value.emplace(std::move(value));
    return handle;
  }

  T* get() const { return _slot && _slot->value ? &*_slot->value : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  void Destroy() const {
    if (_slot) _slot->value.reset();
  }

  bool SameAsset(const AssetHandle& other) const { return _slot && _slot == other._slot; }

 private:
  struct Slot {
    std::optional<T> value;
  };
  std::shared_ptr<Slot> _slot;
};

}  // namespace platform::media
