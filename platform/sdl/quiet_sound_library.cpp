#include "platform/sdl/quiet_sound_library.h"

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
#if defined(__linux__)
  static bool done = false;
  if (done) return;
  done = true;
  // The same library SDL opens by the same name, so the handler is the one
  // it uses. It stays loaded for as long as the program runs.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(&Silent);
#endif
}
