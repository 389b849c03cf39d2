#pragma once

#include <memory>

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

  T* RawUnchecked() const { return _target; }
  const std::weak_ptr<LifeToken>& Token() const { return _token; }

 private:
  T* _target = nullptr;
  std::weak_ptr<LifeToken> _token;
};

}  // namespace varko
