#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/runtime/Component.h"

namespace varko {

// What one area asks of another, found by the contract's type. A contract is a small interface
// declared by the core (see core/app/Contracts.h) with a `static constexpr std::string_view
// kName`; the area that owns the behaviour provides an implementation when its module starts.
// An implementation that is a component is held by handle: once its object is destroyed the
// contract reads as not provided.
class ContractRegistry {
 public:
  template <class C>
  void Provide(C& impl) {
    Entry& e = _entries[std::type_index(typeid(C))];
    e.name = std::string(C::kName);
    e.impl = &impl;
    e.owned = false;
    e.owner = {};
    if (auto* component = dynamic_cast<Component*>(&impl)) {
      e.owner = component->handle();
      e.owned = true;
    }
  }

  // For an implementation made on first use (a manager created on demand): `make` runs at the
  // first Get and what it returns is then held as by Provide; nothing when it returns null.
  template <class C>
  void ProvideOnDemand(std::function<C*()> make) {
    Entry& e = _entries[std::type_index(typeid(C))];
    e = {};
    e.name = std::string(C::kName);
    e.make = [this, make = std::move(make)] {
      if (C* made = make()) Provide<C>(*made);
    };
  }

  // The provided implementation, or nothing.
  template <class C>
  C* Get() {
    auto it = _entries.find(std::type_index(typeid(C)));
    if (it == _entries.end()) return nullptr;
    if (!it->second.impl && it->second.make) {
      auto make = std::move(it->second.make);
      it->second.make = nullptr;
      make();
      it = _entries.find(std::type_index(typeid(C)));
    }
    if (!it->second.impl) return nullptr;
    if (it->second.owned && !it->second.owner.Get()) return nullptr;
    return static_cast<C*>(it->second.impl);
  }

  // Marks a contract as needed by the program: start-up stops when nobody provided it.
  template <class C>
  void Require() {
    _required[std::type_index(typeid(C))] = std::string(C::kName);
  }

  // The names of required contracts that have no live implementation, in name order.
  std::vector<std::string> Missing() const;

  void Withdraw(std::string_view name);
  void Clear() { _entries.clear(); }

 private:
  struct Entry {
    std::string name;
    void* impl = nullptr;
    bool owned = false;
    Handle<Component> owner;
    std::function<void()> make;
  };
  bool Live(const Entry& e) const { return e.make || (e.impl && (!e.owned || e.owner.Get())); }
  std::map<std::type_index, Entry> _entries;
  std::map<std::type_index, std::string> _required;
};

}  // namespace varko
