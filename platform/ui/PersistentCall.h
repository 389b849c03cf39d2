#pragma once

#include <any>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Component.h"
#include "platform/ui/UiEvent.h"

namespace varko {

// A scene-bound listener: a message sent by name to an object found by path from the event's
// own object. Scene form: {"target": "../Panel", "message": "Close", "argument": ...,
// "dynamic": false}. The target path is relative to the owner ("" is the owner, ".." its
// parent) or, with a leading "/", starts at a root of the loaded scenes. The message "SetActive"
// with a boolean argument shows or hides the target; any other message is sent with
// SendMessage: without argument, with a text, or with a value (number or boolean). A dynamic
// call passes the event's own value instead.
struct PersistentCall {
  std::string target;
  std::string message;
  nlohmann::json argument;
  bool dynamic = false;

  static std::vector<PersistentCall> ReadList(const nlohmann::json& list);
  // Runs the call for the component `owner`; nothing happens when the target is missing.
  void Run(Component& owner, const std::any* eventValue) const;
};

Object* ResolveObjectPath(Object& from, const std::string& path);

namespace detail {
template <class T>
std::any ToAny(const T& v) {
  return std::any(v);
}
}  // namespace detail

// Reads the scene-bound listeners of `event` from the scene values under `key`.
template <class... Args>
void LoadPersistentCalls(UiEvent<Args...>& event, Component& owner, const SceneValues& values, const char* key) {
  auto it = values.find(key);
  if (it == values.end()) return;
  auto h = owner.handle();
  for (auto& call : PersistentCall::ReadList(*it)) {
    event.AddPersistentListener([h, call](Args... args) {
      Component* c = h.Get();
      if (!c) return;
      if constexpr (sizeof...(Args) == 1) {
        std::any value = detail::ToAny(args...);
        call.Run(*c, &value);
      } else {
        ((void)args, ...);
        call.Run(*c, nullptr);
      }
    });
  }
}

}  // namespace varko
