// Windows: a console's Ctrl+C and Ctrl+Break are taken like Ctrl-C in the
// window, its closing and the session's end like closing the window. The
// system calls the handler on a thread of its own.
#include <windows.h>

#include <atomic>
#include <cstdlib>

#include "platform/host/stop_signals.h"

namespace {

std::atomic<int> caught{0};
std::atomic<bool> leaving{false};
std::atomic<int> leavingCode{0};
HANDLE closed = nullptr;

// How long the window and the sound may take to close.
constexpr DWORD ClosingMs = 1000;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (leaving) std::_Exit(leavingCode);
  const bool isBreak = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
  int expected = 0;
  // A second one while the first is still untaken: the system's own
  // handling, which ends the program at once.
  if (!caught.compare_exchange_strong(expected, isBreak ? 1 : 2)) return FALSE;
  if (!isBreak) {
    // The program ends as soon as this returns: the game is given the time
    // the system allows to end its own way, which ends this thread too.
    Sleep(INFINITE);
  }
  return TRUE;
}

DWORD WINAPI GuardClosing(void*) {
  if (WaitForSingleObject(closed, ClosingMs) == WAIT_TIMEOUT) std::_Exit(leavingCode);
  return 0;
}

}  // namespace

void CatchStopSignals() {
  SetConsoleCtrlHandler(&OnConsoleEvent, TRUE);
}

StopRequest TakeStopRequest() {
  const int request = caught.exchange(0);
  if (request == 0) return StopRequest::None;
  return request == 1 ? StopRequest::Break : StopRequest::Quit;
}

void GuardTheWayOut(int code) {
  leavingCode = code;
  leaving = true;
  if (!closed) closed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!closed) return;
  ResetEvent(closed);
  if (HANDLE guard = CreateThread(nullptr, 0, &GuardClosing, nullptr, 0, nullptr))
    CloseHandle(guard);
}

void WayOutClosed() {
  if (closed) SetEvent(closed);
}
