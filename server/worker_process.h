// The server's side of a worker process: the program itself started
// again as a worker, its job written to it and its answer read back,
// killed when it outlives its time.
#pragma once

#include <string>

#include "server/replay_job.h"
#include "server/replay_worker.h"

// The hidden option that makes the program a worker; the limits follow it.
constexpr const char* WorkerOption = "--replay-worker";

// Runs job in a new worker process of program (this program's own path);
// the answer, or one whose failure says what went wrong.
ReplayAnswer RunInWorker(const std::string& program, const ReplayJob& job,
                         const WorkerLimits& limits);
