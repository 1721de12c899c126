#include "platform/sdl/sdl_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/machine.h"
#include "platform/host/notice_overlay.h"
#include "platform/host/options_overlay.h"
#include "platform/host/picture_fit.h"
#include "platform/host/window_size.h"
#include "platform/sdl/window_icon.h"

namespace {

constexpr char WindowTitle[] = "Grimpler and Flonkard";

int WidthForHeight(int height) {
  return static_cast<int>(std::lround(height * 4.0 / 3.0));
}

// Pixels the scaler's 0xRRGGBB can be written into as they are.
bool TakesScalerPixels(const SDL_Surface* surface) {
  const Uint32 format = surface->format->format;
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

bool Intersect(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The parts drawn into target (the picture's at x, y of the window) onto
// the window's surface, from target when that is not the window's own,
// and shown: the whole window when whole or resend.
void ShowParts(SDL_Window* shown, SDL_Surface* window, SDL_Surface* target,
               const std::vector<PixelRect>& parts, int x, int y, bool whole, bool resend) {
  std::vector<SDL_Rect> rects;
  rects.reserve(parts.size());
  for (const PixelRect& part : parts) {
    rects.push_back({x + part.x, y + part.y, part.width, part.height});
  }
  if (target != window && whole) {
    SDL_BlitSurface(target, nullptr, window, nullptr);  // the bars beside the picture too
  } else if (target != window) {
    for (SDL_Rect rect : rects) {
      SDL_Rect to = rect;
      SDL_BlitSurface(target, &rect, window, &to);
    }
  }
  if (resend) {
    SDL_UpdateWindowSurface(shown);
  } else if (!rects.empty()) {
    SDL_UpdateWindowSurfaceRects(shown, rects.data(), static_cast<int>(rects.size()));
  }
}

}  // namespace

bool SdlScreen::Open(const ScreenSource& source, const WindowSettings& settings, std::string* why) {
  if (window_) return true;
  source_ = &source;
  shape_ = settings.shape;
  integerScale_ = settings.integerScale;
  // Under X the window's surface is then an image shared with the X server,
  // not a texture drawn through OpenGL: no graphics card, no software
  // renderer's threads.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  window_.reset(SDL_CreateWindow(
      WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WidthForHeight(ScreenHeight),
      ScreenHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (window_) SetWindowIcon(window_.get());
  if (!window_) {
    if (why) *why = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), WidthForHeight(ScreenHeight) / 2, ScreenHeight / 2);
  SizeWindow(settings.width, settings.height);
  if (settings.fullScreen) {
    SDL_GetWindowSize(window_.get(), &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  SDL_ShowWindow(window_.get());
  // Most window managers tell the size of their frame only once the window
  // is shown; a window sized without it is sized again, with it.
  if (!frameKnown_ && !settings.fullScreen) {
    SDL_PumpEvents();
    const int top = frame_.top, left = frame_.left, bottom = frame_.bottom, right = frame_.right;
    Room();
    if (frame_.top != top || frame_.left != left || frame_.bottom != bottom ||
        frame_.right != right)
      SizeWindow(settings.width, settings.height);
  }
  ReadRefreshPeriod();
  mustRedraw_ = true;
  lastPresent_ = {};
  return true;
}

void SdlScreen::Abandon() {
  staging_.reset();
  static_cast<void>(window_.release());
  areaWidth_ = areaHeight_ = 0;
}

void SdlScreen::Close() {
  staging_.reset();
  window_.reset();
  areaWidth_ = areaHeight_ = 0;
}

// The room the desktop's usable area has for the window's inside, with the
// window's frame around it.
WindowRoom SdlScreen::Room() {
  SDL_Rect usable;
  const int display = std::max(SDL_GetWindowDisplayIndex(window_.get()), 0);
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return {};
  Frame& f = frame_;
  frameKnown_ =
      SDL_GetWindowBordersSize(window_.get(), &f.top, &f.left, &f.bottom, &f.right) == 0 &&
      f.top + f.left + f.bottom + f.right > 0;
  if (!frameKnown_) f = {};
  const int top = f.top, left = f.left, bottom = f.bottom, right = f.right;
  // Sizes are in points, the picture in pixels; they differ on high-density
  // displays.
  int pointWidth = 0, pointHeight = 0, pixelWidth = 0, pixelHeight = 0;
  SDL_GetWindowSize(window_.get(), &pointWidth, &pointHeight);
  SDL_GetWindowSizeInPixels(window_.get(), &pixelWidth, &pixelHeight);
  WindowRoom room{usable.w - left - right, usable.h - top - bottom};
  if (pointHeight > 0 && pixelHeight > 0)
    room.pixelsPerPoint = static_cast<double>(pixelHeight) / pointHeight;
  roomOrigin_ = {usable.x + left, usable.y + top};
  return room;
}

// As large as the desktop has room for, or the size asked for within that.
void SdlScreen::SizeWindow(int width, int height) {
  if (width > 0 && height > 0) {
    SizeAsAsked(width, height);
  } else {
    SizeToDesktop();
  }
}

// The largest picture the desktop has room for, centred in that room.
void SdlScreen::SizeToDesktop() {
  const WindowRoom room = Room();
  const WindowSize size = OpeningWindowSize(room, shape_, integerScale_);
  if (size.width <= 0) return;
  SDL_SetWindowSize(window_.get(), size.width, size.height);
  SDL_SetWindowPosition(window_.get(), roomOrigin_.x + (room.width - size.width) / 2,
                        roomOrigin_.y + (room.height - size.height) / 2);
}

// The size the player gave, in points, as far as the desktop has room for
// it, centred on the desktop.
void SdlScreen::SizeAsAsked(int width, int height) {
  const WindowSize size = BoundedWindowSize(width, height, Room());
  bounded_ = size.bounded;
  SDL_SetWindowSize(window_.get(), size.width, size.height);
  SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlScreen::SetOptions(std::vector<MenuRow> rows, int chosen, std::string message) {
  optionRows_ = std::move(rows);
  optionChosen_ = chosen;
  optionMessage_ = std::move(message);
  mustRedraw_ = true;
}

int SdlScreen::OptionsRowAt(int x, int y) const {
  if (!window_ || optionRows_.empty()) return -1;
  // Mouse positions are in points, the picture in pixels.
  int pointWidth = 0, pointHeight = 0, pixelWidth = 0, pixelHeight = 0;
  SDL_GetWindowSize(window_.get(), &pointWidth, &pointHeight);
  SDL_GetWindowSizeInPixels(window_.get(), &pixelWidth, &pixelHeight);
  if (pointWidth <= 0 || pointHeight <= 0) return -1;
  const int px = x * pixelWidth / pointWidth - fit_.x;
  const int py = y * pixelHeight / pointHeight - fit_.y;
  const OptionsLayout layout =
      LayOutOptions(static_cast<int>(optionRows_.size()), optionChosen_, fit_.width, fit_.height);
  return ::OptionsRowAt(layout, px, py);
}

bool SdlScreen::ScreenPixelAt(int x, int y, int* screenX, int* screenY) const {
  if (!window_ || fit_.width <= 0 || fit_.height <= 0) return false;
  // Mouse positions are in points, the picture in pixels.
  int pointWidth = 0, pointHeight = 0, pixelWidth = 0, pixelHeight = 0;
  SDL_GetWindowSize(window_.get(), &pointWidth, &pointHeight);
  SDL_GetWindowSizeInPixels(window_.get(), &pixelWidth, &pixelHeight);
  if (pointWidth <= 0 || pointHeight <= 0) return false;
  const int px = x * pixelWidth / pointWidth - fit_.x;
  const int py = y * pixelHeight / pointHeight - fit_.y;
  if (px < 0 || py < 0 || px >= fit_.width || py >= fit_.height) return false;
  *screenX = px * ScreenWidth / fit_.width;
  *screenY = py * ScreenHeight / fit_.height;
  return true;
}

void SdlScreen::SetShape(PictureShape shape, bool integerScale) {
  shape_ = shape;
  integerScale_ = integerScale;
  areaWidth_ = areaHeight_ = 0;  // fitted again at the next present
  mustRedraw_ = true;
}

void SdlScreen::Resize(int width, int height) {
  if (!window_) return;
  if (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) {
    // Taken up when the window leaves full screen.
    const WindowSize size = BoundedWindowSize(width, height, Room());
    if (width > 0) {
      windowedWidth_ = size.width;
      windowedHeight_ = size.height;
    }
    return;
  }
  SizeWindow(width, height);
  mustRedraw_ = true;
}

void SdlScreen::SetNote(const std::string& note) {
  notice_ = note;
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
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      mustRedraw_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      mustResend_ = true;
      break;
    default:
      break;
  }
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
  return window_ && (mustRedraw_ || mustResend_ || notice_ != shownNotice_ ||
                     overlay_ != shownOverlay_ || source_->Version() != shownVersion_);
}

void SdlScreen::SetOverlay(const ReplayOverlay& overlay) {
  overlay_ = overlay;
}

double SdlScreen::BarFractionAt(int x, int y) const {
  if (!window_ || fit_.width <= 0) return -1;
  // The window's points to its surface's pixels (more on a dense display).
  int pointsWide = 0, pointsHigh = 0;
  SDL_GetWindowSize(window_.get(), &pointsWide, &pointsHigh);
  if (pointsWide <= 0 || pointsHigh <= 0) return -1;
  const int px = x * areaWidth_ / pointsWide - fit_.x;
  const int py = y * areaHeight_ / pointsHigh - fit_.y;
  const PixelRect bar = ReplayBarBox(fit_.width, fit_.height);
  const int reach = bar.height * 3;  // the panel around the bar counts too
  if (bar.width <= 0 || py < bar.y - reach || py >= bar.y + bar.height + reach) return -1;
  return std::clamp(static_cast<double>(px - bar.x) / bar.width, 0.0, 1.0);
}

SdlScreen::Clock::time_point SdlScreen::NextPresentTime() const {
  if (!Changed()) return Clock::time_point::max();
  return std::max(lastPresent_ + PresentGap(), declinedUntil_);
}

void SdlScreen::PresentIfDue(Clock::time_point now, Clock::time_point latest) {
  if (!Changed() || now < lastPresent_ + PresentGap()) return;
  if (latest != Clock::time_point::max() && now + expectedCost_ > latest) {
    // No room in this wait: the next one is asked, and the expectation
    // eases, so that one slow present cannot keep all later ones away.
    declinedUntil_ = latest;
    expectedCost_ -= expectedCost_ / 8;
    return;
  }
  const bool whole = mustRedraw_;
  const Clock::time_point begin = Clock::now();
  Present();
  const Clock::duration took = Clock::now() - begin;
  // Expect the longest of late, forgetting slowly. A whole redraw (the
  // first, a resize) says nothing of the presents of play.
  if (!whole) expectedCost_ = std::max(took, expectedCost_ - expectedCost_ / 16);
  ++cost_.presents;
  lastPresent_ = now;
}

// The surface the picture is drawn into, fitted to the window's size.
SDL_Surface* SdlScreen::PrepareTarget(SDL_Surface* window) {
  if (window->w != areaWidth_ || window->h != areaHeight_) {
    areaWidth_ = window->w;
    areaHeight_ = window->h;
    fit_ = FitPicture(areaWidth_, areaHeight_, shape_, integerScale_);
    scaler_.Configure(fit_.width, fit_.height, ScreenWidth, ScreenHeight);
    staging_.reset();
    mustRedraw_ = true;
  }
  if (TakesScalerPixels(window)) return window;
  if (!staging_) {
    staging_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, areaWidth_, areaHeight_, 32, SDL_PIXELFORMAT_ARGB8888));
  }
  return staging_.get();
}

std::uint32_t* SdlScreen::PictureOrigin(SDL_Surface* target) const {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                          static_cast<std::ptrdiff_t>(fit_.y) * target->pitch) +
         fit_.x;
}

// The picture's parts that change, in the picture's own pixels, with
// those the note and the overlay leave.
std::vector<PixelRect> SdlScreen::PartsToDraw() {
  std::vector<PixelRect> parts;
  std::vector<ScreenRect> changed = source_->TakeChanged();
  if (mustRedraw_) {
    changed.assign(1, {0, 0, ScreenWidth, ScreenHeight});
    shown_.ShowWhole(source_->Pixels());
  }
  for (ScreenRect rect : changed) {
    if (!mustRedraw_) rect = shown_.ShowChanged(source_->Pixels(), rect);
    const PixelRect part = scaler_.PartOf({rect.x, rect.y, rect.width, rect.height});
    if (!part.Empty()) parts.push_back(part);
  }
  const PixelRect oldBox = NoticeBox(shownNotice_, fit_.width, fit_.height);
  if (notice_ != shownNotice_ && !oldBox.Empty()) parts.push_back(oldBox);
  if (overlay_ != shownOverlay_) {
    const std::vector<PixelRect> old = ReplayOverlayBoxes(shownOverlay_, fit_.width, fit_.height);
    parts.insert(parts.end(), old.begin(), old.end());
  }
  return parts;
}

// The parts drawn from the picture, then the overlay and the note over
// them where they changed or were drawn over; *parts gains their boxes.
void SdlScreen::DrawParts(std::uint32_t* origin, int pitch, std::vector<PixelRect>* parts) {
  const PixelRect noticeBox = NoticeBox(notice_, fit_.width, fit_.height);
  const std::vector<PixelRect> overlayBoxes = ReplayOverlayBoxes(overlay_, fit_.width, fit_.height);
  bool noticeCovered = notice_ != shownNotice_ || mustRedraw_;
  bool overlayCovered = overlay_ != shownOverlay_ || mustRedraw_;
  for (const PixelRect& part : *parts) {
    scaler_.Draw(source_->Pixels(), part, origin, pitch);
    noticeCovered = noticeCovered || Intersect(part, noticeBox);
    for (const PixelRect& box : overlayBoxes)
      overlayCovered = overlayCovered || Intersect(part, box);
  }
  if (!overlayBoxes.empty() && overlayCovered) {
    DrawReplayOverlay(overlay_, fit_.width, fit_.height, origin, pitch);
    parts->insert(parts->end(), overlayBoxes.begin(), overlayBoxes.end());
    noticeCovered = true;  // the note stays on top
  }
  if (!optionRows_.empty() && mustRedraw_) {
    DrawOptions(optionRows_, optionChosen_, optionMessage_, fit_.width, fit_.height, origin, pitch);
  }
  // Under the options screen the title alone tells the notes.
  if (!noticeBox.Empty() && noticeCovered && optionRows_.empty()) {
    DrawNotice(notice_, fit_.width, fit_.height, origin, pitch);
    parts->push_back(noticeBox);
  }
}

void SdlScreen::Present() {
  SDL_Surface* window = SDL_GetWindowSurface(window_.get());
  if (!window) return;
  // Under the options screen everything is drawn afresh, the panel last.
  if (!optionRows_.empty()) mustRedraw_ = true;
  SDL_Surface* target = PrepareTarget(window);
  if (!target) return;

  std::vector<PixelRect> parts = PartsToDraw();
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  if (mustRedraw_) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  DrawParts(PictureOrigin(target), target->pitch, &parts);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

  ShowParts(window_.get(), window, target, parts, fit_.x, fit_.y, mustRedraw_,
            mustRedraw_ || mustResend_);
  shownVersion_ = source_->Version();
  shownNotice_ = notice_;
  shownOverlay_ = overlay_;
  mustRedraw_ = mustResend_ = false;
}
