/*
 * Turns an entry that names a template into a full object description. The loaded template is
 * copied, resolved first if it is itself an instance, and then changed by the entry's own object
 * values and its overrides in list order, so the outermost entry has the last word. An override
 * walks to a node by child names, then sets object values, merges into components, and appends
 * components and children. A failed load gives nullopt, while a bad override is logged and the
 * rest still apply.
 */
#include "platform/runtime/SceneTemplate.h"

#include <string_view>

#include "platform/runtime/Log.h"

namespace varko {

namespace {

// Far deeper than any real chain of variants; stops a template that names itself.
constexpr int MAX_DEPTH = 16;

// `from` over `to`: objects key by key, anything else replaced.
void MergeValue(const nlohmann::json& from, nlohmann::json& to) {
  if (!from.is_object() || !to.is_object()) {
    to = from;
    return;
  }
  // A key absent from `to` is created as null and then replaced. {"a":{"x":1}} over
  // {"a":{"x":0,"y":2}} gives {"a":{"x":1,"y":2}}, but an array is replaced whole.
  for (const auto& [key, value] : from.items()) MergeValue(value, to[key]);
}

// A missing key and a value that is not a string both give an empty text.
std::string Text(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

bool SceneTemplate::IsInstance(const nlohmann::json& entry) {
  if (!entry.is_object()) return false;
  auto it = entry.find("template");
  return it != entry.end() && it->is_string();
}

std::optional<nlohmann::json> SceneTemplate::Resolve(const nlohmann::json& entry, const Loader& load) {
  return Resolve(entry, load, 0);
}

std::optional<nlohmann::json> SceneTemplate::Resolve(const nlohmann::json& entry, const Loader& load, int depth) {
  const std::string name = Text(entry, "template");
  // Depth starts at 0, so levels 0 to 15 load and level 16 fails. The nullopt passes up through
  // the variant chain, so no half-resolved template comes out of it.
  if (depth >= MAX_DEPTH) {
    Log::Error("template chain too deep at " + name);
    return std::nullopt;
  }
  const nlohmann::json* file = load ? load(name) : nullptr;
  if (!file || !file->is_object()) return std::nullopt;
  std::optional<nlohmann::json> resolved;
  if (IsInstance(*file)) {
    // The base comes first so that this entry's values land on top of it: if A names B and B names
    // C, C is copied, then B's changes apply, then A's.
    resolved = Resolve(*file, load, depth + 1);
    if (!resolved) return std::nullopt;
  } else {
    // A copy, because the edits below must not reach the JSON the loader handed out.
    resolved = *file;
  }
  // Only these object values and "overrides" are taken from the entry; other keys beside
  // "template" have no effect on the result.
  ApplyObjectValues(entry, *resolved);
  if (auto it = entry.find("overrides"); it != entry.end()) {
    if (!it->is_array()) {
      Log::Error("template " + name + ": \"overrides\" is not a list");
    } else {
      for (const auto& override : *it) ApplyOverride(override, *resolved, name, load, depth);
    }
  }
  return resolved;
}

void SceneTemplate::ApplyObjectValues(const nlohmann::json& from, nlohmann::json& to) {
  for (const char* key : {"name", "active", "tag"})
    if (auto it = from.find(key); it != from.end()) to[key] = *it;
  if (auto it = from.find("rect"); it != from.end() && it->is_object()) {
    // A missing or non-object rect becomes an empty object first, so its keys can be set one by
    // one. Keys the source leaves out keep the template's values.
    if (!to["rect"].is_object()) to["rect"] = nlohmann::json::object();
    for (const auto& [k, v] : it->items()) to["rect"][k] = v;
  }
}

void SceneTemplate::ApplyOverride(const nlohmann::json& override, nlohmann::json& root, const std::string& templateName,
                                  const Loader& load, int depth) {
  if (!override.is_object()) {
    Log::Error("template " + templateName + ": an override is not an object");
    return;
  }
  const std::string path = Text(override, "path");
  const std::string where = "template " + templateName + ", override \"" + path + "\"";

  // Walk the path by child names; a nested instance on the way is resolved in place first.
  nlohmann::json* node = &root;
  std::string_view rest = path;
  // The path starts below the root, so the root's own name is not part of it and an empty path
  // means the root itself. Empty parts are skipped: "a//b" walks like "a/b".
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty()) continue;
    nlohmann::json* next = nullptr;
    if (auto children = node->find("children"); children != node->end() && children->is_array()) {
      for (auto& child : *children) {
        // Assigning the resolved form into the tree means later steps and later overrides see
        // plain children here, and the instance is not resolved twice.
        if (IsInstance(child) && !child.contains("name")) {
          // The child's name is its template's; resolve it to learn it.
          if (auto resolved = Resolve(child, load, depth + 1)) child = std::move(*resolved);
        }
        if (Text(child, "name") != part) continue;
        if (IsInstance(child)) {
          auto resolved = Resolve(child, load, depth + 1);
          // Leaves `next` null, so the failure is reported below as an object that was not found.
          if (!resolved) break;
          child = std::move(*resolved);
        }
        next = &child;
        break;
      }
    }
    if (!next) {
      Log::Error(where + ": no object \"" + std::string(part) + "\"");
      return;
    }
    node = next;
  }

  ApplyObjectValues(override, *node);

  if (auto it = override.find("components"); it != override.end() && it->is_array()) {
    for (const auto& values : *it) {
      const std::string type = values.is_object() ? Text(values, "type") : std::string();
      // The index counts only components of the same type, from 0. With Image, Text, Image, type
      // Image and index 1 picks the third entry; `seen` advances only when the type matches.
      int index = 0;
      if (auto i = values.find("index"); values.is_object() && i != values.end() && i->is_number_integer())
        index = i->get<int>();
      nlohmann::json* target = nullptr;
      if (auto cs = node->find("components"); cs != node->end() && cs->is_array()) {
        int seen = 0;
        for (auto& c : *cs)
          if (Text(c, "type") == type && seen++ == index) {
            target = &c;
            break;
          }
      }
      if (!target) {
        Log::Error(where + ": no component " + type + " #" + std::to_string(index));
        continue;
      }
      for (const auto& [key, value] : values.items())
        if (key != "type" && key != "index") MergeValue(value, (*target)[key]);
    }
  }

  // Runs after the merges above, so an index in this override cannot refer to a component it adds
  // itself.
  if (auto it = override.find("addComponents"); it != override.end() && it->is_array()) {
    if (!(*node)["components"].is_array()) (*node)["components"] = nlohmann::json::array();
    for (const auto& c : *it) (*node)["components"].push_back(c);
  }

  if (auto it = override.find("addChildren"); it != override.end() && it->is_array()) {
    nlohmann::json& children = (*node)["children"];
    if (!children.is_array()) children = nlohmann::json::array();
    size_t at = children.size();
    // A position past the end is clamped to the end, and a negative or non-integer one is ignored,
    // which appends.
    if (auto a = override.find("addChildrenAt"); a != override.end() && a->is_number_unsigned())
      at = std::min<size_t>(a->get<size_t>(), children.size());
    // Advancing `at` keeps the added children in list order: two added at 1 among three children
    // land at 1 and 2, ahead of the old second child.
    for (const auto& child : *it) children.insert(children.begin() + static_cast<std::ptrdiff_t>(at++), child);
  }
}

}  // namespace varko
