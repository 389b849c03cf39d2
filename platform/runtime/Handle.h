#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace varko {

// Shared by a thing and every handle to it; expires when the thing is destroyed.
struct LifeToken {};

// A non-owning reference that reads as empty once its target is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target, const std::shared_ptr<LifeToken>& token) : _target(target), _token(token) {}
  template <class U>
  Handle(const Handle<U>& other) : _target(other.RawUnchecked()), _token(other.Token()) {}

  T* Get() const { return _token.expired() ? nullptr : _target; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  // Whether both handles were made for the same thing; still answers once it is destroyed, so
  // a queue can find the jobs of an owner that has gone.
  template <class U>
  bool SameTarget(const Handle<U>& o) const {
    return !_token.owner_before(o.Token()) && !o.Token().owner_before(_token);
  }

  T* RawUnchecked() const { return _target; }
  const std::weak_ptr<LifeToken>& Token() const { return _token; }

 private:
  T* _target = nullptr;
  std::weak_ptr<LifeToken> _token;
};

// A callback bound to the life of `owner`: calling it after the owner is destroyed does nothing.
// Hand it to anything that answers later (requests, downloads, timers) so a late result for a
// closed screen is dropped: `http.Get(url, BindWeak(handle(), [this](Response r) { Show(r); }))`.
template <class T, class F>
auto BindWeak(Handle<T> owner, F fn) {
  return [owner = std::move(owner), fn = std::move(fn)](auto&&... args) mutable {
    if (owner) std::invoke(fn, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace varko
