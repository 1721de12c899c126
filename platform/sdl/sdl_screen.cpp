#include "platform/sdl/sdl_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "core/machine.h"
#include "platform/machine/ega_palette.h"
#include "platform/sdl/picture_fit.h"
#include "platform/sdl/window_icon.h"

namespace {

constexpr char WindowTitle[] = "Grimpler and Flonkard";

int WidthForHeight(int height) {
  return static_cast<int>(std::lround(height * 4.0 / 3.0));
}

}  // namespace

bool SdlScreen::Open(const ScreenSource& source, const WindowSettings& settings, std::string* why) {
  if (window_) return true;
  source_ = &source;
  shape_ = settings.shape;
  integerScale_ = settings.integerScale;
  window_.reset(SDL_CreateWindow(
      WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WidthForHeight(ScreenHeight),
      ScreenHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (window_) {
    SetWindowIcon(window_.get());
    // No vertical sync: presenting must never hold up the game's clock.
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  }
  if (renderer_) {
    screen_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight));
  }
  if (!screen_) {
    if (why) *why = SDL_GetError();
    Close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), WidthForHeight(ScreenHeight) / 2, ScreenHeight / 2);
  if (settings.width > 0 && settings.height > 0) {
    SizeAsAsked(settings.width, settings.height);
  } else {
    SizeToDesktop();
  }
  if (settings.fullScreen) {
    SDL_GetWindowSize(window_.get(), &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  SDL_ShowWindow(window_.get());
  ReadRefreshPeriod();
  mustRedraw_ = true;
  lastPresent_ = {};
  return true;
}

void SdlScreen::Close() {
  rows_.reset();
  rowsScale_ = 0;
  screen_.reset();
  renderer_.reset();
  window_.reset();
}

// The largest picture of whole rows that the desktop has room for, with the
// window's frame around it.
void SdlScreen::SizeToDesktop() {
  SDL_Rect usable;
  const int display = std::max(SDL_GetWindowDisplayIndex(window_.get()), 0);
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0) {
    top = left = bottom = right = 0;
  }
  // Sizes are in points, the picture in pixels; they differ on high-density
  // displays.
  int pointWidth = 0, pointHeight = 0, pixelWidth = 0, pixelHeight = 0;
  SDL_GetWindowSize(window_.get(), &pointWidth, &pointHeight);
  SDL_GetRendererOutputSize(renderer_.get(), &pixelWidth, &pixelHeight);
  const double pixelsPerPoint =
      pointHeight > 0 && pixelHeight > 0 ? static_cast<double>(pixelHeight) / pointHeight : 1.0;
  const int roomWidth = usable.w - left - right;
  const int roomHeight = usable.h - top - bottom;
  const PictureFit fit =
      FitPicture(static_cast<int>(roomWidth * pixelsPerPoint),
                 static_cast<int>(roomHeight * pixelsPerPoint), shape_, integerScale_);
  const int width = static_cast<int>(std::lround(fit.width / pixelsPerPoint));
  const int height = static_cast<int>(std::lround(fit.height / pixelsPerPoint));
  SDL_SetWindowSize(window_.get(), width, height);
  SDL_SetWindowPosition(window_.get(), usable.x + left + (roomWidth - width) / 2,
                        usable.y + top + (roomHeight - height) / 2);
}

// The size the player gave, in points, centred on the desktop.
void SdlScreen::SizeAsAsked(int width, int height) {
  SDL_SetWindowSize(window_.get(), width, height);
  SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlScreen::SetTitleNote(const std::string& note) {
  if (!window_) return;
  const std::string title = note.empty() ? WindowTitle : std::string(WindowTitle) + " - " + note;
  SDL_SetWindowTitle(window_.get(), title.c_str());
}

void SdlScreen::ReadRefreshPeriod() {
  SDL_DisplayMode mode;
  const int display = std::max(SDL_GetWindowDisplayIndex(window_.get()), 0);
  int hz = 60;
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    hz = mode.refresh_rate;
  }
  refreshPeriod_ = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / hz;
}

void SdlScreen::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      ReadRefreshPeriod();
      mustRedraw_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      mustRedraw_ = true;
      break;
    default:
      break;
  }
}

void SdlScreen::HandleRenderReset() {
  // Target textures lose their contents; every present draws them afresh.
  mustRedraw_ = true;
}

void SdlScreen::ToggleFullScreen() {
  if (!window_) return;
  if (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
    SDL_SetWindowFullscreen(window_.get(), 0);
    if (windowedWidth_ > 0) SDL_SetWindowSize(window_.get(), windowedWidth_, windowedHeight_);
  } else {
    SDL_GetWindowSize(window_.get(), &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  mustRedraw_ = true;
}

WindowPlacement SdlScreen::Placement() const {
  WindowPlacement placement;
  if (!window_) return placement;
  placement.fullScreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  if (placement.fullScreen) {
    placement.width = windowedWidth_;
    placement.height = windowedHeight_;
  } else {
    SDL_GetWindowSize(window_.get(), &placement.width, &placement.height);
  }
  return placement;
}

bool SdlScreen::Changed() const {
  return window_ && (mustRedraw_ || source_->Version() != shownVersion_);
}

SdlScreen::Clock::time_point SdlScreen::NextPresentTime() const {
  if (!Changed()) return Clock::time_point::max();
  return lastPresent_ + refreshPeriod_;
}

void SdlScreen::PresentIfDue(Clock::time_point now) {
  if (!Changed() || now < lastPresent_ + refreshPeriod_) return;
  Present();
  lastPresent_ = now;
}

void SdlScreen::CopyScreenIntoTexture() {
  void* texels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(screen_.get(), nullptr, &texels, &pitch) != 0) return;
  const std::uint8_t* indices = source_->Pixels();
  for (int y = 0; y < ScreenHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(texels) + y * pitch);
    for (int x = 0; x < ScreenWidth; ++x) {
      row[x] = 0xFF000000u | EgaPalette[indices[y * ScreenWidth + x] & 15];
    }
  }
  SDL_UnlockTexture(screen_.get());
}

SDL_Texture* SdlScreen::RowsTexture(int rowScale) {
  if (rowScale != rowsScale_ || !rows_) {
    rows_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_TARGET, ScreenWidth, ScreenHeight * rowScale));
    rowsScale_ = rows_ ? rowScale : 0;
    if (rows_) SDL_SetTextureScaleMode(rows_.get(), SDL_ScaleModeLinear);
  }
  return rows_.get();
}

// Rows are repeated exactly (nearest) into a texture of the picture's
// height; only the width is then stretched, smoothly, so that no row comes
// out thicker than another and the 4:3 shape needs no uneven columns.
void SdlScreen::Present() {
  CopyScreenIntoTexture();
  shownVersion_ = source_->Version();
  mustRedraw_ = false;

  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  const PictureFit fit = FitPicture(width, height, shape_, integerScale_);
  SDL_Renderer* renderer = renderer_.get();
  SDL_Texture* rows = nullptr;
  if (fit.columnScale > 0) {
    // Whole columns and rows: every EGA pixel a block of whole pixels.
    SDL_SetTextureScaleMode(screen_.get(), SDL_ScaleModeNearest);
  } else {
    if (fit.rowScale > 0 && SDL_RenderTargetSupported(renderer)) rows = RowsTexture(fit.rowScale);
    if (rows) {
      SDL_SetTextureScaleMode(screen_.get(), SDL_ScaleModeNearest);
      SDL_SetRenderTarget(renderer, rows);
      SDL_RenderCopy(renderer, screen_.get(), nullptr, nullptr);
      SDL_SetRenderTarget(renderer, nullptr);
    } else {
      // Too small for whole rows (or no target textures): a plain smooth fit.
      SDL_SetTextureScaleMode(screen_.get(), SDL_ScaleModeLinear);
    }
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect place{fit.x, fit.y, fit.width, fit.height};
  SDL_RenderCopy(renderer, rows ? rows : screen_.get(), nullptr, &place);
  SDL_RenderPresent(renderer);
}
