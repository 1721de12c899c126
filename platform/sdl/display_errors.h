// Errors of the window system. A harmless one at start-up (a window
// manager that has not yet mapped the window when SDL gives it the keyboard
// focus) must neither end the game nor leave it hanging in a half-closed
// display; a display that is really gone ends the game at once, with one
// line, its trace and recording complete, and no call into SDL on the way
// out, since that would wait for the lost display for ever.
#pragma once

// Right after the video subsystem has started; does nothing off X.
void WatchDisplayErrors();
