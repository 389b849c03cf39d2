#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace varko {

// Writes each frame's time to a file as the run goes on: "<frame> <start s> <ms> <moves>" a line,
// the start on the runtime's clock, the time on the wall clock (the frame and showing it), and
// how many pointer moves the frame took in (a drag's frames have some).
class Input;

// The pointer moves gathered for the coming frame.
size_t PointerMoves(const Input& input);

class FrameTrace {
 public:
  // Inactive for an empty path; an unwritable file is logged once and traces nothing.
  explicit FrameTrace(const std::filesystem::path& file);
  bool active() const { return _file != nullptr; }
  void Begin(double clockSeconds, size_t pointerMoves);
  void End();

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> _file;
  std::chrono::steady_clock::time_point _start;
  double _clockStart = 0;
  size_t _moves = 0;
  int64_t _frame = 0;
};

}  // namespace varko
