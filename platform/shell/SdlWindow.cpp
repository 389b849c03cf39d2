#include "platform/shell/SdlWindow.h"

#include <filesystem>

namespace varko {

namespace {

// A GPU shows as a render node of the kernel's direct rendering manager.
bool HasGpu() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().starts_with("renderD")) return true;
  return false;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height, std::string& error) {
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  w->_videoInit = true;
  // Without a GPU the accelerated renderer, and SDL's probe of OpenGL for the window's
  // framebuffer, load the graphics driver's software emulation of OpenGL (about 95 MB here);
  // SDL's own software renderer shows the drawn frame as fast with a fraction of the memory.
  // Either choice gives way to the SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION settings.
  const bool gpu = HasGpu();
  if (!gpu) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  }
  w->_window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!w->_window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->_renderer.reset(SDL_CreateRenderer(w->_window.get(), -1, gpu ? SDL_RENDERER_ACCELERATED : 0));
  if (!w->_renderer) w->_renderer.reset(SDL_CreateRenderer(w->_window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!w->_renderer) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_StartTextInput();
  return w;
}

SdlWindow::~SdlWindow() {
  _texture.reset();
  _renderer.reset();
  _window.reset();
  if (_videoInit) {
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void SdlWindow::Raise() {
  SDL_RestoreWindow(_window.get());
  SDL_RaiseWindow(_window.get());
}

void SdlWindow::TurnTo(bool landscape) {
  int w = 0, h = 0;
  SDL_GetWindowSize(_window.get(), &w, &h);
  if ((w > h) != landscape && w != h) SDL_SetWindowSize(_window.get(), h, w);
}

Vec2 SdlWindow::drawableSize() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(_renderer.get(), &w, &h) != 0) SDL_GetWindowSize(_window.get(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlWindow::pixelRatio() const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(_window.get(), &ww, &wh);
  Vec2 d = drawableSize();
  return ww > 0 ? d.x / static_cast<float>(ww) : 1.0f;
}

void SdlWindow::Present(const unsigned char* pixels, int width, int height, int stride) {
  if (!pixels || width <= 0 || height <= 0) return;
  if (!_texture || _texW != width || _texH != height) {
    _texture.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height));
    _texW = width;
    _texH = height;
    if (!_texture) return;
  }
  SDL_UpdateTexture(_texture.get(), nullptr, pixels, stride);
  SDL_RenderClear(_renderer.get());
  SDL_RenderCopy(_renderer.get(), _texture.get(), nullptr, nullptr);
  SDL_RenderPresent(_renderer.get());
}

}  // namespace varko
