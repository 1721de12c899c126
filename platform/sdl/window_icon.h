// The window's own icon, the one the desktop shows in its task bar.
#pragma once

#include <SDL_video.h>

void SetWindowIcon(SDL_Window* window);
