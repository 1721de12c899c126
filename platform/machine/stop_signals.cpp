/*
 * Holds a stop signal until the program collects it with TakeStopRequest; another arriving before
 * that ends the program.
 */
#include "platform/machine/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void OnStopSignal(int signal) {
  if (caught != 0) {
    // The signal stays blocked while its handler runs, so the raised one strikes on return.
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
}

StopRequest TakeStopRequest() {
  const int signal = caught;
  if (signal == 0) return StopRequest::None;
  caught = 0;
  return signal == SIGINT ? StopRequest::Break : StopRequest::Quit;
}
