#include "core/net/DecodedPictureCache.h"

namespace varko {

DecodedPictureCache::DecodedPictureCache(platform::media::MediaBudget& budget) : _budget(budget) {}

DecodedPictureCache::~DecodedPictureCache() {
  // The entries go first, so no release callback of the budget finds them half gone.
  auto entries = std::move(_entries);
  entries->clear();
}

platform::media::TextureHandle DecodedPictureCache::Find(const std::string& path) {
  auto it = _entries->find(path);
  if (it == _entries->end()) return {};
  if (!it->second) {
    // Destroyed by a holder: decoded again by the caller.
    _entries->erase(it);
    return {};
  }
  _budget.Touch(it->second.Charge());
  return it->second;
}

void DecodedPictureCache::Keep(const std::string& path, const platform::media::TextureHandle& texture) {
  if (!texture || !texture.Charge()) return;
  (*_entries)[path] = texture;
  std::weak_ptr<Entries> entries = _entries;
  const platform::media::MediaCharge* charge = texture.Charge().get();
  // The cache's own entry for this charge (not a newer picture kept under the same path).
  auto own = [entries, path, charge]() -> platform::media::TextureHandle* {
    auto held = entries.lock();
    if (!held) return nullptr;
    auto it = held->find(path);
    return it != held->end() && it->second.Charge().get() == charge ? &it->second : nullptr;
  };
  // In use while any handle besides the cache's own refers to the picture.
  auto inUse = [own] {
    platform::media::TextureHandle* entry = own();
    return entry && entry->UseCount() > 1;
  };
  auto release = [entries, path, own] {
    if (own()) entries.lock()->erase(path);
  };
  _budget.MarkCached(texture.Charge(), std::move(inUse), std::move(release));
}

void DecodedPictureCache::Forget(const std::string& path) { _entries->erase(path); }

}  // namespace varko
