#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace varko {

// Template instances in scene files. An entry that names a template stands for the template's
// object tree with the entry's own values over it:
//
//   { "template": "core/BottomBar", "name": "BottomBar", "active": true, "tag": "...",
//     "rect": { ... },                      // keys merged into the root's rect
//     "overrides": [
//       { "path": "HomeButton/ImageOn",     // child names from the root; "" or absent: the root
//         "name": "...", "active": false, "tag": "...", "rect": { ... },
//         "components": [                   // values over the component of that type on the object
//           { "type": "Localize", "key": "search" },
//           { "type": "Image", "index": 1, "color": "primary" } ],   // the second Image
//         "addComponents": [ { "type": "HowToSellController" } ],    // appended to the object
//         "addChildren": [ { "name": "ButtonContainer", ... } ],     // appended, or inserted
//         "addChildrenAt": 2 } ] }                                   //   before this index
//
// A component value that is an object is merged key by key (a style's "colors" keeps the colours
// not named); any other value replaces the template's. A template may itself be an instance of
// another template (a variant), and an override's path may reach into a nested template instance.
// An override that names no object or no component of its type is logged and skipped.
//
// Resolving is a pure step from descriptions to a description, so resolved trees can be made
// once and kept (the loader caches the template files it reads).
class SceneTemplate {
 public:
  // The template file's description by its path ("UI/VehicleCell"), or null when there is none.
  using Loader = std::function<const nlohmann::json*(const std::string& path)>;

  // Whether `entry` is a template instance (an object with a text "template").
  static bool IsInstance(const nlohmann::json& entry);
  // The plain description `entry` stands for (no "template" at its root; nested instances below
  // the root are resolved only where an override reaches into them). Nothing when the template
  // cannot be read or the chain of templates is too deep (a template that names itself).
  static std::optional<nlohmann::json> Resolve(const nlohmann::json& entry, const Loader& load);

 private:
  static std::optional<nlohmann::json> Resolve(const nlohmann::json& entry, const Loader& load, int depth);
  static void ApplyObjectValues(const nlohmann::json& from, nlohmann::json& to);
  static void ApplyOverride(const nlohmann::json& override, nlohmann::json& root, const std::string& templateName,
                            const Loader& load, int depth);
};

}  // namespace varko
