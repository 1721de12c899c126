/*
 * Tries the folders in order and returns the entry addresses of the first copy that passes the
 * checks. A copy that fails is passed over and the search goes on, so a stale module in an early
 * folder does not hide a good one in a later folder.
 */
#include "platform/machine/loaded_module.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

std::vector<void*> LoadModuleEntries(const std::vector<std::string>& folders, const char* file,
                                     const char* what, const char* buildEntry, const char* buildId,
                                     const std::vector<const char*>& entries,
                                     std::string* failure) {
  failure->clear();
  for (const std::string& folder : folders) {
    const std::filesystem::path path = std::filesystem::path(folder) / file;
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) continue;
    // RTLD_NOW resolves the module's functions here, so a missing one fails the load instead of a
    // later call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      // dlerror names the file and, for a library of its own missing, that one.
      const char* error = dlerror();
      if (failure->empty()) *failure = error ? error : path.string();
      continue;
    }
    using Build = const char* (*)();
    auto build = reinterpret_cast<Build>(dlsym(handle, buildEntry));
    std::vector<void*> found;
    found.reserve(entries.size());
    for (const char* entry : entries) found.push_back(dlsym(handle, entry));
    const bool whole = build && std::strcmp(build(), buildId) == 0 &&
                       std::find(found.begin(), found.end(), nullptr) == found.end();
    if (whole) return found;
    // The message copies build()'s text, which may lie inside the module, so it is put together
    // before dlclose.
    if (failure->empty())
      *failure = path.string() + " is not this build's " + what + " (" +
                 (build ? build() : "no build named") + ", this program " + buildId + ")";
    dlclose(handle);
  }
  return {};
}
