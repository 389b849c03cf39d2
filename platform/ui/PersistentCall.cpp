/*
 * Turns scene JSON into message calls and runs them: ReadList parses the entries, and Run finds
 * the target and chooses how to send the value. The path is resolved on each run, so a call
 * follows the object tree as it is at that moment.
 */
#include "platform/ui/PersistentCall.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"

namespace varko {

// Accepts one object or an array of them. Entries that are not objects or have no message are
// dropped.
std::vector<PersistentCall> PersistentCall::ReadList(const nlohmann::json& list) {
  std::vector<PersistentCall> out;
  auto readOne = [&](const nlohmann::json& j) {
    if (!j.is_object()) return;
    PersistentCall c;
    c.target = ReadString(j, "target");
    c.message = ReadString(j, "message");
    if (j.contains("argument")) c.argument = j["argument"];
    c.dynamic = ReadBool(j, "dynamic", false);
    if (!c.message.empty()) out.push_back(std::move(c));
  };
  if (list.is_array())
    for (auto& j : list) readOne(j);
  else
    readOne(list);
  return out;
}

// Walks the path one part at a time; "../Panel/Close" goes to the parent, then its child Panel,
// then Close. An empty path gives `from` itself, and a step that finds nothing gives nullptr.
Object* ResolveObjectPath(Object& from, const std::string& path) {
  std::string_view rest = path;
  Object* node = &from;
  if (!rest.empty() && rest.front() == '/') {
    rest.remove_prefix(1);
    size_t slash = rest.find('/');
    std::string first(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    node = nullptr;
    Runtime& rt = from.runtime();
    for (Scene* s : {&rt.persistentScene(), rt.activeScene()}) {
      // The persistent scene is searched first, so its root wins when both scenes have one of that
      // name.
      if (!s || node) continue;
      node = s->FindRoot(first);
    }
    if (!node) return nullptr;
  }
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      node = node->parent();
      if (!node) return nullptr;
      continue;
    }
    node = node->Find(part);
    if (!node) return nullptr;
  }
  return node;
}

void PersistentCall::Run(Component& owner, const std::any* eventValue) const {
  Object* target = ResolveObjectPath(owner.object(), this->target);
  if (!target) {
    Log::Warning("scene-bound listener target not found: \"" + this->target + "\" from " + owner.object().Path());
    return;
  }
  // Handled here and not sent as a message; without a boolean argument it shows the target.
  if (message == "SetActive") {
    bool on = argument.is_boolean() ? argument.get<bool>() : true;
    if (dynamic && eventValue && eventValue->type() == typeid(bool)) on = std::any_cast<bool>(*eventValue);
    target->SetActive(on);
    return;
  }
  if (dynamic && eventValue) {
    target->SendMessageValue(message, *eventValue);
  } else if (argument.is_string()) {
    target->SendMessage(message, argument.get<std::string>());
  } else if (argument.is_boolean()) {
    // Integers must be tested before numbers in general, as is_number() accepts both: 3 is sent as
    // an int, 3.5 as a float.
    target->SendMessageValue(message, std::any(argument.get<bool>()));
  } else if (argument.is_number_integer()) {
    target->SendMessageValue(message, std::any(argument.get<int>()));
  } else if (argument.is_number()) {
    target->SendMessageValue(message, std::any(argument.get<float>()));
  } else {
    target->SendMessage(message);
  }
}

}  // namespace varko
