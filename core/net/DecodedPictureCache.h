#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/media/MediaBudget.h"
#include "platform/media/Texture.h"

namespace varko {

// Pictures of the device's cache already decoded, by file path, so a page opened again shows them
// without decoding them again. Every entry is a decoded asset charged to the runtime's media
// budget and marked there as cached: the budget releases the least recently used entries that
// nothing else shows when a decoder needs room, and the memory cleaners release them (all on a
// low-memory warning, those beyond the budget's retained bytes on a screen switch). A holder of a
// texture from here drops its handle (`= {}`) when done; destroying it would take the picture
// from the cache too, which then decodes it again.
class DecodedPictureCache {
 public:
  explicit DecodedPictureCache(platform::media::MediaBudget& budget);
  ~DecodedPictureCache();
  DecodedPictureCache(const DecodedPictureCache&) = delete;
  DecodedPictureCache& operator=(const DecodedPictureCache&) = delete;

  // The decoded picture of `path` (made the most recently used), or an empty handle.
  platform::media::TextureHandle Find(const std::string& path);
  // Keeps `texture`, decoded from `path`; a texture with no charge against this budget is not kept.
  void Keep(const std::string& path, const platform::media::TextureHandle& texture);
  // The file of `path` was replaced or removed: its decoded picture no longer stands for it.
  void Forget(const std::string& path);
  std::size_t Count() const { return _entries->size(); }

 private:
  using Entries = std::map<std::string, platform::media::TextureHandle>;
  platform::media::MediaBudget& _budget;
  // Shared with the budget's release callbacks, which find it gone once the cache is.
  std::shared_ptr<Entries> _entries = std::make_shared<Entries>();
};

}  // namespace varko
