#include "platform/media/MediaBudget.h"

#include <limits>

namespace platform::media {

MediaCharge::~MediaCharge() {
  if (auto budget = _budget.lock()) (*budget)->Credit(*this);
}

MediaBudget::MediaBudget(std::size_t limitBytes) : _limit(limitBytes), _self(std::make_shared<MediaBudget*>(this)) {}

// Charges that outlive the budget find it gone and credit nothing.
MediaBudget::~MediaBudget() { _self.reset(); }

std::shared_ptr<MediaCharge> MediaBudget::Reserve(std::size_t bytes) {
  if (bytes > _limit) return nullptr;
  if (_used + bytes > _limit) ReleaseFor(bytes);
  if (_used + bytes > _limit) return nullptr;
  std::shared_ptr<MediaCharge> charge(new MediaCharge(_self, bytes));
  _entries.push_back(MediaCharge::Entry{charge.get(), {}, {}});
  charge->_entry = std::prev(_entries.end());
  _used += bytes;
  return charge;
}

void MediaBudget::Touch(const std::shared_ptr<MediaCharge>& charge) {
  if (!charge || charge->_budget.lock() != _self) return;
  _entries.splice(_entries.end(), _entries, charge->_entry);
}

void MediaBudget::MarkCached(const std::shared_ptr<MediaCharge>& charge, std::function<bool()> inUse,
                             std::function<void()> release) {
  if (!charge || charge->_budget.lock() != _self) return;
  charge->_entry->inUse = std::move(inUse);
  charge->_entry->release = std::move(release);
}

void MediaBudget::ReleaseUnused() { ReleaseFor(std::numeric_limits<std::size_t>::max()); }

void MediaBudget::ReleaseUnusedBeyond(std::size_t keepBytes) {
  // As in ReleaseFor, the walk starts over after each release.
  for (;;) {
    std::size_t unused = 0;
    for (const auto& e : _entries)
      if (e.release && !(e.inUse && e.inUse())) unused += e.charge->Bytes();
    if (unused <= keepBytes) return;
    auto it = _entries.begin();
    while (it != _entries.end() && (!it->release || (it->inUse && it->inUse()))) ++it;
    if (it == _entries.end()) return;
    auto release = std::move(it->release);
    it->release = nullptr;
    release();
  }
}

void MediaBudget::ReleaseFor(std::size_t needed) {
  const auto fits = [&] { return needed != std::numeric_limits<std::size_t>::max() && _used + needed <= _limit; };
  // A release may end any number of charges (its own and others), so the walk starts over after
  // each; an entry is released at most once.
  while (!fits()) {
    auto it = _entries.begin();
    while (it != _entries.end() && (!it->release || (it->inUse && it->inUse()))) ++it;
    if (it == _entries.end()) return;
    auto release = std::move(it->release);
    it->release = nullptr;
    release();
  }
}

void MediaBudget::Credit(MediaCharge& charge) {
  _used -= charge._bytes;
  _entries.erase(charge._entry);
}

}  // namespace platform::media
