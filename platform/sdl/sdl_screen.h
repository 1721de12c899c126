// The window that shows the EGA screen: how the 640x350 picture is fitted
// into it, and when it is presented.
#pragma once

#include <SDL_events.h>
#include <SDL_render.h>
#include <SDL_video.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/picture_fit.h"
#include "platform/sdl/sdl_frontend.h"

// Full screen or not, and the size as a window, in points.
struct WindowPlacement {
  bool fullScreen = false;
  int width = 0;
  int height = 0;
};

class SdlScreen {
 public:
  using Clock = std::chrono::steady_clock;

  // Opens the window at the size asked for, or as large as the desktop
  // takes it, in full screen if asked. False with SDL's reason in *why.
  bool Open(const ScreenSource& source, const WindowSettings& settings, std::string* why);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }

  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleRenderReset();
  void ToggleFullScreen();
  WindowPlacement Placement() const;
  // The window's title: the game's name, then what the window has to say
  // (paused, a screenshot saved), if anything.
  void SetTitleNote(const std::string& note);

  // Presents a changed picture, but no more often than the display shows
  // pictures.
  void PresentIfDue(Clock::time_point now);
  // When the next present is due; far ahead when nothing has changed.
  Clock::time_point NextPresentTime() const;

 private:
  struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  };
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };
  using TexturePointer = std::unique_ptr<SDL_Texture, TextureDeleter>;

  bool Changed() const;
  void SizeToDesktop();
  void SizeAsAsked(int width, int height);
  void ReadRefreshPeriod();
  void Present();
  void CopyScreenIntoTexture();
  SDL_Texture* RowsTexture(int rowScale);

  const ScreenSource* source_ = nullptr;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  TexturePointer screen_;  // 640x350, one texel per EGA pixel
  TexturePointer rows_;    // 640 wide, each EGA row repeated rowScale times
  int rowsScale_ = 0;

  bool mustRedraw_ = true;
  std::uint64_t shownVersion_ = 0;
  Clock::time_point lastPresent_{};
  Clock::duration refreshPeriod_ = std::chrono::microseconds(16667);
  PictureShape shape_ = PictureShape::Monitor;
  bool integerScale_ = false;
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
};
