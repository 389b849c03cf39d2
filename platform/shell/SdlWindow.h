#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "platform/runtime/RectTransform.h"

namespace varko {

// A desktop window that shows the renderer's drawing. Owns the SDL video subsystem, window,
// renderer and streaming texture.
class SdlWindow {
 public:
  // Empty, with `error` set, when there is no display or the window cannot be made.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Shows premultiplied ARGB32 pixels (cairo's layout) stretched over the window.
  void Present(const unsigned char* pixels, int width, int height, int stride);
  // The window's drawable size in pixels and its ratio to window coordinates.
  Vec2 drawableSize() const;
  // Turns the window to landscape (wider than tall) or portrait, swapping its sides when needed.
  void TurnTo(bool landscape);
  // Restores a minimised window and puts it in front of the others.
  void Raise();
  float pixelRatio() const;

 private:
  SdlWindow() = default;
  struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  };
  struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  bool _videoInit = false;
  std::unique_ptr<SDL_Window, WindowDeleter> _window;
  std::unique_ptr<SDL_Renderer, RendererDeleter> _renderer;
  std::unique_ptr<SDL_Texture, TextureDeleter> _texture;
  int _texW = 0, _texH = 0;
};

}  // namespace varko
