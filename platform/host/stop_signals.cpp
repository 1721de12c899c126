#include "platform/host/stop_signals.h"

#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t caught = 0;
volatile std::sig_atomic_t leaving = 0;
volatile std::sig_atomic_t leavingCode = 0;

// How long the window and the sound may take to close.
constexpr unsigned ClosingSeconds = 1;

extern "C" void OnStopSignal(int signal) {
  if (leaving != 0) _exit(leavingCode);
  if (caught != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  caught = signal;
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = &OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
  // A write to a display that has gone must fail as an error, which the
  // display's own handler turns into the game's end, not kill the game by
  // a signal before it can say so.
  std::signal(SIGPIPE, SIG_IGN);
}

extern "C" void OnClosingTooLong(int) {
  _exit(leavingCode);
}

void GuardTheWayOut(int code) {
  leavingCode = code;
  leaving = 1;
  struct sigaction action {};
  action.sa_handler = &OnClosingTooLong;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  alarm(ClosingSeconds);
}

void WayOutClosed() {
  alarm(0);
}

StopRequest TakeStopRequest() {
  const int signal = caught;
  if (signal == 0) return StopRequest::None;
  caught = 0;
  return signal == SIGINT ? StopRequest::Break : StopRequest::Quit;
}
