// The window that shows the EGA screen: how the 640x350 picture is fitted
// into it, and when it is presented. The picture is scaled on the CPU into
// the window's own surface, only where it changed, so showing it needs no
// graphics card and costs what changed.
#pragma once

#include <SDL_events.h>
#include <SDL_surface.h>
#include <SDL_video.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/options_menu.h"
#include "platform/host/picture_fit.h"
#include "platform/host/picture_scaler.h"
#include "platform/host/replay_overlay.h"
#include "platform/host/shown_screen.h"
#include "platform/host/window_size.h"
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
  // The window was destroyed by someone else: it is let go of without a
  // word to SDL, which would wait for it to answer.
  void Abandon();
  bool IsOpen() const { return window_ != nullptr; }
  SDL_Window* Window() const { return window_.get(); }

  void HandleWindowEvent(const SDL_WindowEvent& event);
  void ToggleFullScreen();
  WindowPlacement Placement() const;
  // Whether the size asked for was more than the desktop has room for, and
  // the window opened smaller.
  bool SizeWasBounded() const { return bounded_; }
  // What the window has to say (paused, a screenshot saved), if anything:
  // in the title after the game's name, and drawn over the picture, for
  // full screen.
  void SetNote(const std::string& note);
  // The options screen over the picture, or none (empty rows).
  void SetOptions(std::vector<MenuRow> rows, int chosen, std::string message);
  // The options screen's row under a point of the window, or -1.
  int OptionsRowAt(int x, int y) const;
  // The screen pixel under a mouse position, false when it is off the picture.
  bool ScreenPixelAt(int x, int y, int* screenX, int* screenY) const;
  // Settings the options screen changes while the window is open.
  void SetShape(PictureShape shape, bool integerScale);
  void Resize(int width, int height);
  // The replay player's overlay, drawn over the picture like the note.
  void SetOverlay(const ReplayOverlay& overlay);
  // Where along the progress bar a point of the window (in points) is,
  // 0..1, when it is on the bar's panel; negative elsewhere.
  double BarFractionAt(int x, int y) const;

  // Presents what changed, but about no more often than the display shows
  // pictures (see PresentGap), and only if it is likely done by latest: a
  // wait that has no room for a present skips it rather than end late.
  void PresentIfDue(Clock::time_point now, Clock::time_point latest = Clock::time_point::max());
  // When the next present is due; far ahead when nothing has changed.
  Clock::time_point NextPresentTime() const;

  // How many presents were made, for measuring.
  struct PresentCost {
    std::int64_t presents = 0;
  };
  const PresentCost& Cost() const { return cost_; }

 private:
  struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };

  bool Changed() const;
  WindowRoom Room();
  void SizeWindow(int width, int height);
  void SizeToDesktop();
  void SizeAsAsked(int width, int height);
  void ReadRefreshPeriod();
  // The least time between two presents. The game's thread wakes on a grid
  // of its own, not the display's, and presents as it goes to sleep: a
  // present up to a quarter of a refresh early counts as due, so that each
  // wake shows its picture rather than leave it to a wake of its own.
  Clock::duration PresentGap() const { return refreshPeriod_ - refreshPeriod_ / 4; }
  void Present();
  std::vector<PixelRect> PartsToDraw();
  void DrawParts(std::uint32_t* origin, int pitch, std::vector<PixelRect>* parts);
  SDL_Surface* PrepareTarget(SDL_Surface* window);
  std::uint32_t* PictureOrigin(SDL_Surface* target) const;

  const ScreenSource* source_ = nullptr;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  // Where the picture is drawn when the window's own surface is not of
  // 32-bit 0xRRGGBB pixels; copied into it, converted, rectangle by rectangle.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> staging_;
  PictureScaler scaler_;
  ShownScreen shown_;  // what the window shows of the screen
  PictureFit fit_{0, 0, 0, 0};
  int areaWidth_ = 0, areaHeight_ = 0;

  std::string notice_;
  std::string shownNotice_;
  std::vector<MenuRow> optionRows_;
  int optionChosen_ = 0;
  std::string optionMessage_;
  ReplayOverlay overlay_;
  ReplayOverlay shownOverlay_;
  bool mustRedraw_ = true;   // everything drawn afresh: opened, resized
  bool mustResend_ = false;  // the window lost what it showed: sent again as it is
  std::uint64_t shownVersion_ = 0;
  Clock::time_point lastPresent_{};
  Clock::duration refreshPeriod_ = std::chrono::microseconds(16667);
  Clock::duration expectedCost_{};
  Clock::time_point declinedUntil_{};  // a present was put off until then
  PresentCost cost_;
  PictureShape shape_ = PictureShape::Monitor;
  bool integerScale_ = false;
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  bool bounded_ = false;
  SDL_Point roomOrigin_{};  // the top-left of the room Room() found
  // The window manager's frame around the window, as Room() last found it.
  struct Frame {
    int top = 0, left = 0, bottom = 0, right = 0;
  } frame_;
  bool frameKnown_ = false;
};
