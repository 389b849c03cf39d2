#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/RectTransform.h"
#include "platform/ui/Color.h"

namespace varko {

class CanvasGroup;
class Component;
class Graphic;
class Object;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutCubic, OutBack };
float Evaluate(Ease ease, float t);

struct TweenOptions {
  Ease ease = Ease::OutQuad;
  bool unscaled = false;  // runs on real time, unaffected by the time scale
  float delay = 0;
  std::function<void()> onComplete;
};

// Runs tweens once a frame, before the layout pass. A tween belongs to an owner's life token and
// is dropped without completing when the owner is gone.
class TweenRunner {
 public:
  // `apply` receives the eased progress 0..1; it is called with 0 at once (after the delay).
  int Start(const std::shared_ptr<LifeToken>& owner, float duration, std::function<void(float)> apply,
            TweenOptions options = {});
  // Stops a tween where it is, without its completion.
  void Cancel(int id);
  // Jumps a tween to its end and runs its completion.
  void Complete(int id);
  bool IsRunning(int id) const;
  size_t count() const { return _tweens.size(); }
  void Update(double deltaTime, double unscaledDeltaTime);

 private:
  struct Entry {
    int id;
    std::weak_ptr<LifeToken> owner;
    float duration;
    float elapsed;
    std::function<void(float)> apply;
    TweenOptions options;
    bool started;
  };
  std::vector<Entry> _tweens;
  int _nextId = 1;
};

// Common tweens; each returns the tween's id.
int TweenAlpha(CanvasGroup& group, float to, float duration, TweenOptions options = {});
int TweenScale(Object& object, Vec2 to, float duration, TweenOptions options = {});
int TweenAnchoredPosition(Object& object, Vec2 to, float duration, TweenOptions options = {});
int TweenColor(Graphic& graphic, Color to, float duration, TweenOptions options = {});
int TweenValue(Component& owner, float from, float to, float duration, std::function<void(float)> set,
               TweenOptions options = {});

}  // namespace varko
