// The size the window opens at: the largest picture that the desktop's
// usable area has room for, with the window's frame around it; and a size
// the player asked for, kept within that room.
#pragma once

#include "platform/host/picture_fit.h"

// The room a window's inside has on the desktop: the display's usable area
// less the window's frame, in points, and the pixels of a point (above 1
// on high-density displays).
struct WindowRoom {
  int width = 0;
  int height = 0;
  double pixelsPerPoint = 1.0;
};

// A window's size in points; bounded when the size asked for was larger
// than the room and was cut to it.
struct WindowSize {
  int width = 0;
  int height = 0;
  bool bounded = false;
};

// With no size asked for: at 4:3 the largest 4:3 picture in the room, to
// the pixel, sharp; with whole numbers asked for (integerScale) or square
// pixels, the largest picture of whole multiples, as the picture's fit
// would show it. {0, 0} when the room is unknown (empty).
WindowSize OpeningWindowSize(const WindowRoom& room, PictureShape shape, bool integerScale);

// The size asked for, each side cut to the room's when larger; as asked
// when the room is unknown.
WindowSize BoundedWindowSize(int width, int height, const WindowRoom& room);
