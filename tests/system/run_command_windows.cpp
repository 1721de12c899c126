// Windows: the game started directly, its output into files in the
// scratch folder. The shell prefixes of the Linux runs (a memory limit,
// another user) have no Windows form: the runs go without them.
#include <windows.h>

#include "platform/machine/wide_text.h"
#include "run_program.h"

namespace fs = std::filesystem;

namespace {

// One argument as the C runtime splits a command line again: quoted, with
// backslashes doubled only before a quote.
std::wstring Quote(const std::wstring& arg) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

HANDLE Inheritable(const std::wstring& name, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

RunResult Scratch::Run(const std::vector<std::string>& args, const std::string&) const {
  const std::wstring program = WideText(FLONKARD_BINARY);
  std::wstring command = Quote(program);
  for (const std::string& arg : args) command += L" " + Quote(WideText(arg));
  const std::wstring folder = Folder().wstring();
  HANDLE in = Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
  HANDLE out = Inheritable(folder + L"\\stdout.txt", GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = Inheritable(folder + L"\\stderr.txt", GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  int code = -1;
  if (CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                     folder.c_str(), &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    if (GetExitCodeProcess(process.hProcess, &exitCode)) code = static_cast<int>(exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(err);
  return {code, Read("stderr.txt")};
}
