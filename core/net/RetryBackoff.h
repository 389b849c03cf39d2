#pragma once

#include <algorithm>

namespace varko {

// The waits between repeated tries of a request that keeps failing: the first wait, then twice
// the previous one, never more than `maxSeconds`. Reset after a success.
class RetryBackoff {
 public:
  explicit RetryBackoff(double firstSeconds = 0.5, double maxSeconds = 30)
      : _first(firstSeconds), _max(maxSeconds), _next(firstSeconds) {}

  double Next() {
    const double wait = _next;
    _next = std::min(_max, _next * 2);
    return wait;
  }
  void Reset() { _next = _first; }

 private:
  double _first, _max, _next;
};

}  // namespace varko
