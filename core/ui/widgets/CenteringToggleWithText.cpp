/*
 * Finds a toggle and its label at Awake, then on each text change measures the message in the
 * label's font and writes the result as the toggle's width.
 */
#include "core/ui/widgets/CenteringToggleWithText.h"

#include <unordered_map>

#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiResources.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace varko {

void CenteringToggleWithText::Load(const SceneValues& v) {
  _togglePath = ReadString(v, "toggle", _togglePath);
  _textPath = ReadString(v, "text", _textPath);
}

Toggle* CenteringToggleWithText::toggle() const { return dynamic_cast<Toggle*>(_toggle.Get()); }
Text* CenteringToggleWithText::text() const { return dynamic_cast<Text*>(_text.Get()); }

void CenteringToggleWithText::Awake() {
  OnMessageText("OnTextChanged", [this](const std::string& m) { OnTextChanged(m); });
  Toggle* t = nullptr;
  if (!_togglePath.empty())
    if (Object* o = ResolveObjectPath(object(), _togglePath)) t = o->GetComponent<Toggle>();
  // A path that is empty or leads to no toggle falls back to the toggle on this object; the label
  // likewise falls back to a Text found under the toggle.
  if (!t) t = GetComponent<Toggle>();
  if (t) _toggle = t->handle();
  Text* label = nullptr;
  if (!_textPath.empty())
    if (Object* o = ResolveObjectPath(object(), _textPath)) label = o->GetComponent<Text>();
  if (!label && t) label = t->object().GetComponentInChildren<Text>(true);
  if (label) _text = label->handle();
}

float CenteringToggleWithText::MessageWidth(const std::string& message) const {
  Text* label = text();
  if (!label) return 0;
  auto& res = UiSystem::Of(runtime()).resources();
  // Each distinct character is looked up once per call: "aab" takes two lookups but adds three
  // advances.
  std::unordered_map<char32_t, float> seen;
  float sum = 0;
  for (char32_t c : Utf8::Decode(message)) {
    auto it = seen.find(c);
    if (it == seen.end()) it = seen.emplace(c, res.GlyphAdvance(label->font, static_cast<float>(label->fontSize), c)).first;
    sum += it->second;
  }
  return sum;
}

void CenteringToggleWithText::OnTextChanged(const std::string& message) {
  Toggle* t = toggle();
  if (!t) return;
  auto& rt = t->object().rect();
  rt.sizeDelta.x = MessageWidth(message);
  // sizeDelta is measured relative to the distance between the anchors, so they must meet
  // horizontally for sizeDelta.x to be the width itself.
  rt.anchorMax.x = rt.anchorMin.x;
}

}  // namespace varko
