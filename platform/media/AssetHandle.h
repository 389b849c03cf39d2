#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace platform::media {

class MediaCharge;

// A shared reference to a loaded asset (texture, audio clip). Copies refer to the same asset;
// `Destroy` through any copy releases it and every copy then reads as empty. The asset is also
// released when the last copy goes away. A decoded asset carries its charge against the media
// budget, which ends with the asset.
template <typename T>
class AssetHandle {
 public:
  AssetHandle() = default;

  static AssetHandle Create(T value, std::shared_ptr<MediaCharge> charge = nullptr) {
    AssetHandle handle;
    handle._slot = std::make_shared<Slot>();
    handle._slot->value.emplace(std::move(value));
    handle._slot->charge = std::move(charge);
    return handle;
  }

  T* get() const { return _slot && _slot->value ? &*_slot->value : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  void Destroy() const {
    if (!_slot) return;
    _slot->value.reset();
    _slot->charge.reset();
  }

  // The asset's charge against the media budget; null for an asset not charged (or destroyed).
  const std::shared_ptr<MediaCharge>& Charge() const {
    static const std::shared_ptr<MediaCharge> none;
    return _slot ? _slot->charge : none;
  }
  // How many handles refer to this asset (a cache tells by it whether anything else uses it).
  long UseCount() const { return _slot ? _slot.use_count() : 0; }

  bool SameAsset(const AssetHandle& other) const { return _slot && _slot == other._slot; }

 private:
  struct Slot {
    std::optional<T> value;
    std::shared_ptr<MediaCharge> charge;
  };
  std::shared_ptr<Slot> _slot;
};

}  // namespace platform::media
