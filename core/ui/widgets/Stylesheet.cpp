#include "core/ui/widgets/Stylesheet.h"

#include <memory>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace varko {

Stylesheet Stylesheet::FromJson(const nlohmann::json& j) {
  Stylesheet s;
  if (!j.is_object()) return s;
  if (auto it = j.find("colors"); it != j.end() && it->is_array())
    for (auto& c : *it)
      if (c.is_object()) s.colors.push_back({c.value("id", std::string()), c.value("color", std::string())});
  if (auto it = j.find("fonts"); it != j.end() && it->is_array())
    for (auto& f : *it)
      if (f.is_object()) s.fonts.push_back({f.value("id", std::string()), f.value("font", std::string()), f.value("size", 0),
                           f.contains("lineHeight") && f["lineHeight"].is_number() ? f["lineHeight"].get<float>() : 0.0f});
  if (auto it = j.find("spacing"); it != j.end() && it->is_number()) s.spacing = it->get<float>();
  return s;
}

const Stylesheet& Stylesheet::Load(Runtime& runtime) {
  if (auto* s = runtime.GetService<Stylesheet>()) return *s;
  const nlohmann::json* j = runtime.LoadTemplate(RESOURCE);
  if (!j) Log::Warning("style sheet resource missing; every style colour is white");
  return runtime.SetService(std::make_shared<Stylesheet>(j ? FromJson(*j) : Stylesheet{}));
}

void Stylesheet::Install(Runtime& runtime) {
  Runtime* rt = &runtime;
  UiSystem::Of(runtime).SetColorResolver([rt](std::string_view id) { return Load(*rt).FindColor(std::string(id)); });
  UiSystem::Of(runtime).SetTextStyleResolver([rt](std::string_view id) -> std::optional<UiSystem::TextStyle> {
    const StylesheetFont* f = Load(*rt).GetFont(std::string(id));
    if (!f) return std::nullopt;
    return UiSystem::TextStyle{f->font, f->size, f->lineHeight};
  });
}

std::optional<Color> Stylesheet::FindColor(const std::string& id) const {
  for (auto& c : colors)
    if (c.id == id) return ParseHtmlColor("#" + c.color);
  return std::nullopt;
}

Color Stylesheet::GetColor(const std::string& id) const { return FindColor(id).value_or(Color::White()); }

std::string Stylesheet::GetColorHex(const std::string& id) const {
  for (auto& c : colors)
    if (c.id == id) return "#" + c.color;
  return "#";
}

const Stylesheet::StylesheetFont* Stylesheet::GetFont(const std::string& id) const {
  for (auto& f : fonts)
    if (f.id == id) return &f;
  return nullptr;
}

}  // namespace varko
