// The surface's drawing state, for the runtime and for tests.
#pragma once

void ResetSurface();  // black screen, colour 7, cursor at (0, 0)
int SurfaceColour();
int SurfaceFillPattern();
int SurfaceFillColour();
int SurfaceCursorX();
int SurfaceCursorY();
