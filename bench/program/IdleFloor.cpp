// The floor of an idle application: a program that only waits on the same event loop as the
// application, and nothing else. `--headless` waits on a condition variable, as the headless
// loop waits between due frames; otherwise it opens the same window (SDL, the software renderer
// where there is no GPU), shows one frame and waits for window events. It prints the line that
// the application prints at "Home", so one measuring harness serves both.
#include <SDL.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace {

bool HasGpu() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().starts_with("renderD")) return true;
  return false;
}

int Headless() {
  std::printf("screen: Home\n");
  std::fflush(stdout);
  std::mutex mutex;
  std::condition_variable cv;
  std::unique_lock lock(mutex);
  cv.wait(lock, [] { return false; });
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--headless") == 0) return Headless();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no display: %s\n", SDL_GetError());
    return 1;
  }
  const bool gpu = HasGpu();
  if (!gpu) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, gpu ? SDL_RENDERER_ACCELERATED : 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "no window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_StartTextInput();
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::printf("screen: Home\n");
  std::fflush(stdout);
  SDL_Event e;
  while (SDL_WaitEvent(&e))
    if (e.type == SDL_QUIT) break;
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
