#include "fuzz/fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/state.h"
#include "platform/machine/runtime.h"

void Require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", rule);
  std::abort();
}

namespace {

// The length of the clean character at text[i]: printable ASCII, or a
// shortest UTF-8 sequence of a character that is no surrogate and no C1
// control; 0 for anything else.
std::size_t CleanCharacterLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return lead < 0x20 || lead == 0x7F ? 0 : 1;
  const std::size_t length = lead > 0xF4    ? 0
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 0;
  if (length == 0 || i + length > text.size()) return 0;
  std::uint32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = code << 6 | (next & 0x3F);
  }
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
      (code >= 0x80 && code <= 0x9F))
    return 0;
  return length;
}

}  // namespace

bool IsOneCleanLine(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = CleanCharacterLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

const std::string& AsFile(std::string_view bytes) {
  static int fd = -1;
  static std::string name;
  if (fd < 0) {
    fd = memfd_create("fuzz-input", 0);
    Require(fd >= 0, "memfd_create works");
    name = "/proc/self/fd/" + std::to_string(fd);
  }
  Require(ftruncate(fd, 0) == 0, "the input file can be emptied");
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    Require(n > 0, "the input file can be written");
    done += static_cast<std::size_t>(n);
  }
  return name;
}

void FreshMachine(std::uint32_t seed) {
  ResetGameState();
  MachineSetup setup;
  setup.seed = seed;
  std::string why;
  Require(StartMachine(std::move(setup), &why), "a headless machine starts");
}

const std::string& ScratchFolder() {
  // Never destroyed, so that it is still there for the removal at exit.
  static const std::string* folder = [] {
    // Short and relative, as the game's own file names are: a name is cut
    // at 79 characters, which a long temporary folder would pass.
    auto* pattern = new std::string("flonkard-fuzz-XXXXXX");
    Require(mkdtemp(pattern->data()) != nullptr, "a scratch folder can be made");
    std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
    return pattern;
  }();
  return *folder;
}
