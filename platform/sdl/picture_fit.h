// Where the 640x350 picture goes in a window's drawable area.
#pragma once

// The shape the picture is shown at: the 4:3 of the monitor the game was
// drawn for, or one square pixel for each EGA pixel (640:350).
enum class PictureShape { Monitor, SquarePixels };

// Centred, every EGA row rowScale pixels high. A rowScale of 0 means the
// area is too small even for single rows and the picture is shrunk
// smoothly to fit. columnScale is how many pixels wide every EGA column
// is, or 0 when the width is stretched smoothly.
struct PictureFit {
  int rowScale;
  int x, y, width, height;
  int columnScale = 0;
};

// integerScale asks for whole columns as well as whole rows. At the 4:3
// shape that needs pairs such as 2 columns for 3 rows (1280x1050); where
// no pair comes within a tenth of the shape, the picture shows square
// pixels instead, as large as whole numbers allow. Below 640x350 no whole
// numbers fit and the picture is shrunk smoothly, at its shape.
PictureFit FitPicture(int areaWidth, int areaHeight, PictureShape shape = PictureShape::Monitor,
                      bool integerScale = false);
