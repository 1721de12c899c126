// Where the 640x350 picture goes in a window's drawable area.
#pragma once

// The shape the picture is shown at: the 4:3 of the monitor the game was
// drawn for, or one square pixel for each EGA pixel (640:350).
enum class PictureShape { Monitor, SquarePixels };

// Centred in the area. columnScale and rowScale are how many pixels wide
// and high every EGA pixel is when they are whole numbers; 0 when that axis
// is "sharp": each EGA pixel blown up to the next whole multiple above the
// picture's size and then smoothed down to it, so that only the pixels on
// the edges between EGA pixels are blends.
struct PictureFit {
  int x, y, width, height;
  int columnScale = 0;
  int rowScale = 0;
};

// The default fills the largest 4:3 rectangle inside the area, to the
// pixel. integerScale asks for whole columns and rows: at the 4:3 shape
// that needs pairs such as 2 columns for 3 rows (1280x1050); where no pair
// comes within a tenth of the shape, the picture shows square pixels
// instead. Square pixels are always whole multiples, as large as they fit.
// Below 640x350 no whole numbers fit and the picture is shrunk smoothly, at
// its shape.
PictureFit FitPicture(int areaWidth, int areaHeight, PictureShape shape = PictureShape::Monitor,
                      bool integerScale = false);
