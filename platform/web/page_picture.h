// The screen on the page's canvas, "sharp" as the window shows it: scaled
// by the window's own scaler to the canvas's size in device pixels, and
// only the parts drawn into since the last time. The page has one picture;
// it keeps the last screen after a run, so that it can be drawn again at a
// new size.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/picture_scaler.h"
#include "platform/machine/frontend.h"

class PagePicture {
 public:
  void Attach(const ScreenSource& screen);
  // The run is over: the picture as it stands stays.
  void Detach();
  // The canvas's size in device pixels; the whole picture is drawn again.
  void Resize(int width, int height);
  // Shows what changed, if anything did; true if it did.
  bool ShowIfChanged();

 private:
  void Redraw(ScreenRect rect);

  const ScreenSource* source_ = nullptr;
  std::vector<std::uint8_t> indices_;  // the screen as last taken in
  PictureScaler scaler_;
  int width_ = 0, height_ = 0;  // the canvas's, as asked for
  bool mustRedraw_ = true;
  std::vector<std::uint32_t> raster_;  // the canvas's pixels, R G B A bytes
};

// The page's one picture, shared by the live and the full-speed front ends.
PagePicture& ThePagePicture();
