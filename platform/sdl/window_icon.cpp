#include "platform/sdl/window_icon.h"

#include <memory>

#include "platform/host/icon_art.h"

void SetWindowIcon(SDL_Window* window) {
  // Twice the large drawing: crisp, and large enough for most task bars.
  IconArt icon = Enlarged(LargeIcon(), 2);
  struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };
  const std::unique_ptr<SDL_Surface, SurfaceFreer> surface(SDL_CreateRGBSurfaceWithFormatFrom(
      icon.argb.data(), icon.size, icon.size, 32, icon.size * 4, SDL_PIXELFORMAT_ARGB8888));
  if (surface) SDL_SetWindowIcon(window, surface.get());
}
