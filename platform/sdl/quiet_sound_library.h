// The sound system's own complaints kept off the player's terminal: ALSA
// prints a line for every step of a failed device search ("ALSA lib
// confmisc.c:855:(parse_card) cannot find card '0'", ...), and SDL's own
// drivers log what is no fault. The game says once, in its own words, that
// there is no sound.
#pragma once

// Sets a silent error handler in the ALSA library SDL is about to load,
// when there is one, and silences SDL's sound log; harmless elsewhere, and
// when called again.
void QuietSoundLibrary();
