// Windows: binary mode, or every "\n" of a trace would become "\r\n", and
// names in UTF-16.
#include <windows.h>

#include "platform/machine/output_file.h"
#include "platform/machine/wide_text.h"

std::FILE* OpenOutputFile(const std::string& name) {
  return _wfopen(SystemPath(name).c_str(), L"wb");
}

bool CreateNewFile(const std::string& name, bool* exists, std::string* why) {
  *exists = false;
  // CREATE_NEW tests and creates in one step, so of two programs asking at once only one gets
  // true.
  const HANDLE file = CreateFileW(SystemPath(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return true;
  }
  // Read straight away, since a later system call may overwrite it.
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
    *exists = true;
  else
    *why = SystemErrorText(error);
  return false;
}

void RemoveFile(const std::string& name) {
  // The result is dropped: a name that is not there passes silently.
  DeleteFileW(SystemPath(name).c_str());
}
