/*
 * Computes easing curves and runs timed tweens that pass eased progress to a callback. The helpers
 * at the end wrap a start and an end value in such a callback and hand it to the UI's runner with
 * a life token. The runner's Update advances each entry until it completes, is cancelled or loses
 * its owner. Callbacks may start or cancel tweens, so entries are found again by id and functions
 * are taken out of the vector before they are called.
 */
#include "platform/ui/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace varko {

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // Both halves give 0.5 at t = 0.5, so the curve has no jump where they meet; the same holds
      // for InOutCubic.
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    // Rises past 1 before settling: t = 0.5 already gives about 1.09, and the peak is about 1.1.
    // Callers must accept values above 1.
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

int TweenRunner::Start(const std::shared_ptr<LifeToken>& owner, float duration, std::function<void(float)> apply,
                       TweenOptions options) {
  int id = _nextId++;
  // A negative duration becomes 0, and such a tween finishes in the first Update that gets past
  // its delay.
  Entry e{id, owner, std::max(duration, 0.0f), 0, std::move(apply), std::move(options), false};
  if (e.options.delay <= 0) {
    e.started = true;
    // Runs before the entry is stored, so the target takes its start value at once, but IsRunning
    // and Cancel do not find this tween from inside the callback.
    if (e.apply) e.apply(Evaluate(e.options.ease, 0));
  }
  _tweens.push_back(std::move(e));
  return id;
}

void TweenRunner::Cancel(int id) {
  std::erase_if(_tweens, [id](const Entry& e) { return e.id == id; });
}

void TweenRunner::Complete(int id) {
  auto it = std::find_if(_tweens.begin(), _tweens.end(), [id](const Entry& e) { return e.id == id; });
  if (it == _tweens.end()) return;
  // Taken out before the callbacks run, so they can change the list, and a nested Complete with
  // the same id finds nothing.
  Entry e = std::move(*it);
  _tweens.erase(it);
  if (e.owner.expired()) return;
  if (e.apply) e.apply(1);
  if (e.options.onComplete) e.options.onComplete();
}

bool TweenRunner::IsRunning(int id) const {
  return std::any_of(_tweens.begin(), _tweens.end(), [id](const Entry& e) { return e.id == id; });
}

void TweenRunner::Update(double dt, double unscaledDt) {
  // A snapshot of ids, because callbacks can grow or shrink the vector. A tween started by a
  // callback first advances in the next Update, and one cancelled meanwhile is skipped by the
  // lookup.
  std::vector<int> ids;
  for (auto& e : _tweens) ids.push_back(e.id);
  for (int id : ids) {
    auto it = std::find_if(_tweens.begin(), _tweens.end(), [id](const Entry& e) { return e.id == id; });
    if (it == _tweens.end()) continue;
    if (it->owner.expired()) {
      _tweens.erase(it);
      continue;
    }
    float step = static_cast<float>(it->options.unscaled ? unscaledDt : dt);
    if (!it->started) {
      it->options.delay -= step;
      if (it->options.delay > 0) continue;
      // Time beyond the delay counts towards the tween: a delay of 0.05 and a step of 0.08 start
      // it with 0.03 elapsed.
      step = -it->options.delay;
      it->started = true;
    }
    it->elapsed += step;
    // The test for zero duration comes first and keeps the division below from dividing by zero.
    bool done = it->duration <= 0 || it->elapsed >= it->duration;
    float t = done ? 1 : it->elapsed / it->duration;
    // Copied because the call may start a tween, and a growing vector moves the entry that holds
    // the function.
    auto apply = it->apply;
    if (done) {
      auto complete = it->options.onComplete;
      // Erased first, so IsRunning is already false when the completion runs.
      _tweens.erase(it);
      if (apply) apply(1);
      if (complete) complete();
    } else if (apply) {
      apply(Evaluate(it->options.ease, t));
    }
  }
}

int TweenAlpha(CanvasGroup& group, float to, float duration, TweenOptions options) {
  // Read when the tween is created, not when its delay ends, so a change made during the delay is
  // overwritten.
  float from = group.alpha;
  auto h = group.handleAs<CanvasGroup>();
  return UiSystem::Of(group.runtime()).tweens().Start(group.LifeTokenPtr(), duration, [h, from, to](float t) {
    if (auto* g = h.Get()) g->alpha = from + (to - from) * t;
  }, std::move(options));
}

int TweenScale(Object& object, Vec2 to, float duration, TweenOptions options) {
  Vec2 from = object.rect().localScale;
  auto h = object.handle();
  return UiSystem::Of(object.runtime()).tweens().Start(object.LifeTokenPtr(), duration, [h, from, to](float t) {
    // Not clamped: with OutBack a scale going from 1 to 2 peaks near 2.1.
    if (auto* o = h.Get()) o->rect().localScale = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
  }, std::move(options));
}

int TweenAnchoredPosition(Object& object, Vec2 to, float duration, TweenOptions options) {
  Vec2 from = object.rect().anchoredPosition;
  auto h = object.handle();
  return UiSystem::Of(object.runtime()).tweens().Start(object.LifeTokenPtr(), duration, [h, from, to](float t) {
    if (auto* o = h.Get()) o->rect().anchoredPosition = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
  }, std::move(options));
}

int TweenColor(Graphic& graphic, Color to, float duration, TweenOptions options) {
  Color from = graphic.color();
  auto h = graphic.handleAs<Graphic>();
  return UiSystem::Of(graphic.runtime()).tweens().Start(graphic.LifeTokenPtr(), duration, [h, from, to](float t) {
    if (auto* g = h.Get()) g->SetColor(Color::Lerp(from, to, t));
  }, std::move(options));
}

// `set` gets no handle check of its own. Update's test of the owner's token is what stops it, so
// whatever else it captures must live as long as the owner.
int TweenValue(Component& owner, float from, float to, float duration, std::function<void(float)> set,
               TweenOptions options) {
  return UiSystem::Of(owner.runtime()).tweens().Start(owner.LifeTokenPtr(), duration,
                                                      [from, to, set = std::move(set)](float t) {
                                                        if (set) set(from + (to - from) * t);
                                                      },
                                                      std::move(options));
}

}  // namespace varko
