#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace varko {

class VirtualClock;

// How a shell runs the frame loop. The screen is width x height phone pixels; the window is
// that times `windowScale` (and the UI is laid out for the window's pixels).
struct ShellOptions {
  static constexpr int DEFAULT_WIDTH = 450;
  static constexpr int DEFAULT_HEIGHT = 800;

  int width = DEFAULT_WIDTH;
  int height = DEFAULT_HEIGHT;
  float windowScale = 1;
  std::string title = "Varko";
  double fps = 60;
  // Written when the run ends (empty: none).
  std::filesystem::path screenshot;
  // The run ends after this many frames (0: no limit), after this many seconds of the
  // runtime's clock (0: no limit), or when `until` holds after a frame.
  int64_t maxFrames = 0;
  double timeoutSeconds = 0;
  std::function<bool()> until;
  // Runs after every frame (printing screen changes, scripted input).
  std::function<void()> afterFrame;
  // Sprites are read from here by the renderer.
  std::filesystem::path spritesFolder = "assets/sprites";
  // Headless only: a virtual clock moved by one frame (1 / fps) before each frame; without one
  // the headless loop keeps the frame rate on the wall clock.
  std::shared_ptr<VirtualClock> virtualClock;
  // On the wall clock: run a frame only when one is due (input, an animation, a task, a posted
  // action; see Runtime::SecondsUntilFrame), and otherwise wait for events, at most until the
  // next timed task. Frame-counted runs (`maxFrames`) and driven runs keep every frame.
  bool idle = false;
  // Written while the run goes on: one line per frame, its number, its start (seconds of the
  // runtime's clock) and how long it took in milliseconds (the frame and its drawing).
  std::filesystem::path frameTrace;
};

enum class ShellExit { Until, FrameLimit, Timeout, Closed, Failed };

struct ShellResult {
  ShellExit reason = ShellExit::Failed;
  int64_t frames = 0;
  bool screenshotWritten = false;
  std::string error;  // why a windowed run failed (no display, ...)
};

}  // namespace varko
