// Windows: the steps the game's file routines share, as on Linux: names as
// the system takes them (UTF-8 to UTF-16, either slash), links followed,
// device names never opened, and a new file written beside the one it is
// to replace and moved over it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Who is told of each file replaced (the machine tells its front end).
void WhenFileReplaced(void (*tell)());

class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Reset(HANDLE handle) {
    Close();
    handle_ = handle;
  }
  // False with the system's error when it could not be closed.
  bool Close();

 private:
  HANDLE handle_;
};

// A name ends at its first NUL, the same for reading and for writing.
std::string SystemName(std::string_view name);

// CON, NUL, COM1, aux.txt, CON:, ...: Windows takes these for devices in every
// folder, with any extension. Some of them wait when opened.
bool IsDeviceName(const std::string& name);

// Opened for reading, sharing everything, so that no other program is
// kept from the file meanwhile.
HANDLE OpenForReading(const std::string& name);
bool IsRegular(HANDLE file);
bool IsMissingError(DWORD error);

// A link is written through: the entry it finally names.
std::string FinalName(const std::string& name);

// A new file beside target holding contents, flushed to disk, under a
// temporary name (in *temporary), held open (in *file) and shared only with
// readers and its move over the target, so that no other save takes it for
// one left by a save cut short. False with the system's error.
bool WriteTemporary(const std::string& target, std::string_view contents, std::string* temporary,
                    Handle* file);

// The written temporary moved to the target's name, replacing what is
// there when replace is set; false with the system's error, the temporary
// removed.
bool MovedOver(Handle* file, const std::string& temporary, const std::string& target, bool replace);
