/*
 * Keeps its own copy of the screen's colour indices and a scaled raster of it, and sends the page
 * just the parts that changed. ShowIfChanged copies the source's changed rectangles into the
 * indices, then Redraw scales, reorders and shows each. Nothing is shown until both Attach and
 * Resize have run. The copy outlives Detach, so a later Resize can still redraw the last picture.
 */
#include "platform/web/page_picture.h"

#include <algorithm>

#include "core/machine.h"
#include "platform/web/page.h"

namespace {

// The scaler's 0xAARRGGBB words as the canvas's bytes R, G, B, A in a
// little-endian word.
inline std::uint32_t CanvasOrder(std::uint32_t argb) {
  // 0xFF112233 becomes 0xFF332211: alpha and green stay, red and blue change places.
  return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

}  // namespace

void PagePicture::Attach(const ScreenSource& screen) {
  source_ = &screen;
  source_->TakeChanged();  // all of it is taken in below
  indices_.assign(source_->Pixels(), source_->Pixels() + ScreenWidth * ScreenHeight);
  mustRedraw_ = true;
}

void PagePicture::Detach() {
  ShowIfChanged();
  source_ = nullptr;
}

void PagePicture::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  mustRedraw_ = true;
  ShowIfChanged();
}

bool PagePicture::ShowIfChanged() {
  if (indices_.empty() || width_ == 0) return false;
  std::vector<ScreenRect> changed;
  if (source_) changed = source_->TakeChanged();
  for (const ScreenRect& rect : changed) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
      const std::size_t at =
          static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(rect.x);
      std::copy_n(source_->Pixels() + at, rect.width, indices_.data() + at);
    }
  }
  // Comes after the copying, so the full redraw has the newest indices; one whole-screen rectangle
  // replaces the list, so nothing is drawn twice.
  if (mustRedraw_) {
    scaler_.Configure(width_, height_, ScreenWidth, ScreenHeight);
    raster_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    changed.assign(1, {0, 0, ScreenWidth, ScreenHeight});
    mustRedraw_ = false;
  }
  for (const ScreenRect& rect : changed) Redraw(rect);
  return !changed.empty();
}

void PagePicture::Redraw(ScreenRect rect) {
  const PixelRect part = scaler_.PartOf({rect.x, rect.y, rect.width, rect.height});
  if (part.Empty()) return;
  scaler_.Draw(indices_.data(), part, raster_.data(), width_ * 4);
  for (int y = part.y; y < part.y + part.height; ++y) {
    std::uint32_t* row =
        raster_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    // Just the part Draw has rewritten: converting older pixels again would swap their red and
    // blue back.
    for (int x = part.x; x < part.x + part.width; ++x) row[x] = CanvasOrder(row[x]);
  }
  PageShowPicture(raster_.data(), width_, height_, part.x, part.y, part.width, part.height);
}

PagePicture& ThePagePicture() {
  static PagePicture picture;
  return picture;
}
