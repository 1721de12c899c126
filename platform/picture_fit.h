// Where the 640x350 picture goes in a window's drawable area.
#pragma once

// The monitor's 4:3 shape, centred, every EGA row rowScale pixels high. A
// rowScale of 0 means the area is too small even for single rows and the
// picture is shrunk smoothly to fit.
struct PictureFit {
  int rowScale;
  int x, y, width, height;
};

PictureFit FitPicture(int areaWidth, int areaHeight);
