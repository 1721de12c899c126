// The screens' boxes: an outline whose two vertical edges are doubled by a
// line beside them, inside or outside the box.
#pragma once

void DrawFramedBox(int x1, int y1, int x2, int y2, int leftLine, int rightLine);
