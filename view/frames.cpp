/*
 * Draws a box outline and two full-height lines at the caller's columns.
 */
#include "view/frames.h"

#include "core/machine.h"

void DrawFramedBox(int x1, int y1, int x2, int y2, int leftLine, int rightLine) {
  Rectangle(x1, y1, x2, y2);
  Line(leftLine, y1, leftLine, y2);
  Line(rightLine, y1, rightLine, y2);
}
