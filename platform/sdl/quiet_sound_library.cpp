#include "platform/sdl/quiet_sound_library.h"

#include <SDL.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace {

#if defined(__linux__)
// ALSA's handler type: file, line, function, error, then a printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void Silent(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

void QuietSoundLibrary() {
  static bool done = false;
  if (done) return;
  done = true;
  // SDL's own sound drivers log at the highest level for what is no fault
  // ("You are using the SDL disk i/o audio driver!"); a failure reaches the
  // player through SDL's error, in the game's one line.
  SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES);
#if defined(__linux__)
  // The same library SDL opens by the same name, so the handler is the one
  // it uses. It stays loaded for as long as the program runs.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(&Silent);
#endif
}
