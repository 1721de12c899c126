// Windows: the game started directly, its output into files in the
// scratch folder. The shell prefixes of the Linux runs (a memory limit,
// another user) have no Windows form: the runs go without them.
#include <gtest/gtest.h>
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

// The game started in folder with these arguments, its output into the
// files named (NUL for none); the process, or null when it could not start.
HANDLE Start(const std::wstring& folder, const std::vector<std::string>& args,
             const std::wstring& out, const std::wstring& err,
             const std::wstring& program = WideText(FLONKARD_BINARY)) {
  std::wstring command = Quote(program);
  for (const std::string& arg : args) command += L" " + Quote(WideText(arg));
  auto inFolder = [&](const std::wstring& name) {
    return name == L"NUL" ? name : folder + L"\\" + name;
  };
  HANDLE input = Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
  HANDLE output = Inheritable(inFolder(out), GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE error = Inheritable(inFolder(err), GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = error;
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, folder.c_str(), &startup, &process);
  const DWORD failure = GetLastError();
  CloseHandle(input);
  CloseHandle(output);
  CloseHandle(error);
  if (!started) {
    SetLastError(failure);
    return nullptr;
  }
  CloseHandle(process.hThread);
  return process.hProcess;
}

int Finish(HANDLE process) {
  if (!process) return -1;
  WaitForSingleObject(process, INFINITE);
  DWORD code = 0;
  const bool known = GetExitCodeProcess(process, &code);
  CloseHandle(process);
  // wine's loader ends so when the program's folder is too long for it.
  if (known && code == 0xC0000033)
    ADD_FAILURE() << "the game did not start: its folder's full path is too long for wine";
  return known ? static_cast<int>(code) : -1;
}

// A game that could not be started is said to be at once, with its folder
// and its length, not only by a wrong exit code.
std::string CannotStartIn(const fs::path& folder) {
  const DWORD error = GetLastError();
  const std::wstring full = fs::absolute(folder).wstring();
  return "the game could not be started in " + Utf8Text(full) + " (" + std::to_string(full.size()) +
         " characters): " + SystemErrorText(error);
}

}  // namespace

RunResult Scratch::RunIn(const fs::path& folder, const std::vector<std::string>& args,
                         const std::string&) const {
  const HANDLE process = Start(folder.wstring(), args, L"stdout.txt", L"stderr.txt");
  if (!process) return {-1, CannotStartIn(folder)};
  const int code = Finish(process);
  const std::u8string errors = (folder / "stderr.txt").u8string();
  return {code, ReadWholeFile(std::string(errors.begin(), errors.end()))};
}

RunResult Scratch::RunCopy(const fs::path& program, const std::vector<std::string>& args,
                           const fs::path& folder, const std::string&) const {
  const fs::path in = folder.empty() ? Folder() : folder;
  const HANDLE process = Start(in.wstring(), args, L"stdout.txt", L"stderr.txt", program.wstring());
  if (!process) return {-1, CannotStartIn(in)};
  const int code = Finish(process);
  const std::u8string errors = (in / "stderr.txt").u8string();
  return {code, ReadWholeFile(std::string(errors.begin(), errors.end()))};
}

std::vector<int> Scratch::RunAtOnce(const std::vector<std::vector<std::string>>& runs) const {
  std::vector<HANDLE> processes;
  processes.reserve(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    processes.push_back(
        Start(Folder().wstring(), runs[i], L"NUL", L"stderr-" + std::to_wstring(i) + L".txt"));
    if (!processes.back()) ADD_FAILURE() << CannotStartIn(Folder());
  }
  std::vector<int> codes;
  codes.reserve(processes.size());
  for (HANDLE process : processes) codes.push_back(Finish(process));
  return codes;
}
