/*
 * Counts pointer moves and logs the timing of frames. Begin notes the start values and End
 * measures against them, so the two belong in pairs around a frame; without an open file both
 * return at once.
 */
#include "platform/shell/FrameTrace.h"

#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"

namespace varko {

size_t PointerMoves(const Input& input) {
  size_t n = 0;
  for (const PointerEvent& e : input.pointerEvents()) n += e.phase == PointerPhase::Move ? 1 : 0;
  return n;
}

FrameTrace::FrameTrace(const std::filesystem::path& file) {
  if (file.empty()) return;
  _file.reset(std::fopen(file.c_str(), "w"));
  if (!_file) Log::Error("cannot write the frame trace " + file.string());
}

void FrameTrace::Begin(double clockSeconds, size_t pointerMoves) {
  if (!_file) return;
  _clockStart = clockSeconds;
  _moves = pointerMoves;
  // Taken last, so the bookkeeping above stays out of the measured time.
  _start = std::chrono::steady_clock::now();
}

void FrameTrace::End() {
  if (!_file) return;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
  // The counter rises before it is printed, so the first line is frame 1.
  std::fprintf(_file.get(), "%lld %.4f %.3f %zu\n", static_cast<long long>(++_frame), _clockStart, ms, _moves);
  // Readable while the run goes on; the time above does not include the write.
  std::fflush(_file.get());
}

}  // namespace varko
