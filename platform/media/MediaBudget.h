#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>

namespace platform::media {

class MediaBudget;

// The bytes one decoded asset (a picture's pixels, a clip's samples) holds against its budget,
// given back when the charge ends: when the asset is destroyed or its last handle goes away.
class MediaCharge {
 public:
  MediaCharge(const MediaCharge&) = delete;
  MediaCharge& operator=(const MediaCharge&) = delete;
  ~MediaCharge();

  std::size_t Bytes() const { return _bytes; }

 private:
  friend class MediaBudget;
  struct Entry;
  MediaCharge(std::weak_ptr<MediaBudget*> budget, std::size_t bytes) : _budget(std::move(budget)), _bytes(bytes) {}

  std::weak_ptr<MediaBudget*> _budget;  // reads as gone once the budget is
  std::size_t _bytes;
  std::list<Entry>::iterator _entry{};
};

// Every decoded picture and clip of one runtime under one limit in bytes. A decoder reserves the
// decoded size before it allocates; when the reservation would pass the limit, the least recently
// used assets that a cache keeps only for itself are released first, and what still does not fit
// is refused (the decoder then reports TooLarge). The memory cleaners release the same cached
// assets through `ReleaseUnused`. Main thread only, like everything that decodes.
class MediaBudget {
 public:
  // All decoded media at once when the configuration names no other limit ("limits.mediaBytes").
  static constexpr std::size_t DEFAULT_LIMIT_BYTES = std::size_t{160} << 20;

  explicit MediaBudget(std::size_t limitBytes = DEFAULT_LIMIT_BYTES);
  ~MediaBudget();
  MediaBudget(const MediaBudget&) = delete;
  MediaBudget& operator=(const MediaBudget&) = delete;

  std::size_t Limit() const { return _limit; }
  void SetLimit(std::size_t bytes) { _limit = bytes; }
  // Bytes charged now, by live assets and reservations still decoding.
  std::size_t Used() const { return _used; }

  // A charge of `bytes` (the most recently used), or null when it cannot fit even after releasing
  // every cached asset that nothing else uses.
  std::shared_ptr<MediaCharge> Reserve(std::size_t bytes);

  // The asset of this charge was used now (a cache hit, a screen showing it again).
  void Touch(const std::shared_ptr<MediaCharge>& charge);
  // The asset of this charge is kept by a cache: `inUse` tells whether anything besides the cache
  // holds it, `release` drops the cache's own reference. Unused cached assets go first, least
  // recently used first, when room is needed and on every `ReleaseUnused`.
  void MarkCached(const std::shared_ptr<MediaCharge>& charge, std::function<bool()> inUse,
                  std::function<void()> release);
  // Releases every cached asset that nothing else uses (on a low-memory warning).
  void ReleaseUnused();
  // Releases cached assets that nothing else uses, least recently used first, until those left
  // hold at most `keepBytes` (the memory cleaners of a screen switch call this).
  void ReleaseUnusedBeyond(std::size_t keepBytes);
  // What ReleaseUnusedBeyond keeps: a quarter of the limit unless set.
  std::size_t Retained() const { return _retained ? *_retained : _limit / 4; }
  void SetRetained(std::size_t bytes) { _retained = bytes; }

 private:
  friend class MediaCharge;
  void Credit(MediaCharge& charge);
  // Releases unused cached assets, oldest first, until `needed` more bytes fit (all of them
  // when `needed` is the largest size).
  void ReleaseFor(std::size_t needed);

  std::size_t _limit;
  std::optional<std::size_t> _retained;
  std::size_t _used = 0;
  // Oldest use first.
  std::list<MediaCharge::Entry> _entries;
  std::shared_ptr<MediaBudget*> _self;
};

struct MediaCharge::Entry {
  MediaCharge* charge = nullptr;
  std::function<bool()> inUse;
  std::function<void()> release;
};

}  // namespace platform::media
