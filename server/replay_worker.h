// The worker process: one job read from standard input, done in a fresh
// folder of its own (removed after), its answer written to answerFd. The
// game's state is one per process, so each job is a process: nothing of
// a hostile recording outlives it, and its crash is only its own.
#pragma once

#include <string>

struct WorkerLimits {
  int cpuSeconds = 10;   // the replay's processor time
  int memoryMiB = 512;   // its address space (not under the sanitizers)
  int wallSeconds = 30;  // then the server kills it
};

// Limits the calling process (the worker, before it reads its job).
void LimitThisWorker(const WorkerLimits& limits);

// The worker's whole life; its exit code.
int ServeOneJob(int answerFd);

// Whether a data file's name, as the initialisation file gives it, is a
// plain name the worker may write in its own folder: letters, digits and
// _ . - (not first), at most 64 characters; no folder, nothing hidden.
bool PlainDataName(const std::string& name);
