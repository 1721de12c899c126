// The window's score client for one run of the program, when the settings
// name a score server: made before the machine starts, since the run's
// seed is the server's ticket's; given the recording and the trace as the
// machine writes them; its notices shown by its mode of the window's
// session. A run that watches a recording, edits the data or was given its
// seed sends nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/host/score_mode.h"
#include "platform/machine/runtime.h"

class ScoreRun {
 public:
  // moduleFolders: where the HTTP module may be, the installed program's
  // first.
  ScoreRun(const Options& options, std::vector<std::string> moduleFolders);
  ~ScoreRun();
  ScoreRun(const ScoreRun&) = delete;
  ScoreRun& operator=(const ScoreRun&) = delete;

  // Whether the run's recording goes to the server (so that it names its
  // data, as a recording written with --record does).
  bool Sends() const { return sends_; }
  // Asks for the ticket, waits for it a moment, and takes its seed for the
  // run; the recording and the trace go to the client.
  void Begin(MachineSetup* setup);
  // The session's mode that shows what the client says.
  SessionMode& Mode() { return mode_; }

 private:
  struct Client;
  const Options& options_;
  const std::vector<std::string> moduleFolders_;
  bool sends_ = false;
  ScoreMode mode_;
  std::unique_ptr<Client> client_;
};
