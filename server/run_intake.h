// A run taken in: the submission against its ticket and what the ticket
// already holds, in one transaction, so that the run is stored before the
// client hears that it was accepted.
#pragma once

#include <cstdint>
#include <string>

#include "server/storage.h"
#include "server/submission.h"

struct IntakeRules {
  std::int64_t ticketLifetimeMs = 24LL * 3600 * 1000;
  std::string defaultData;  // the fingerprint a recording without a data line plays on
};

struct Intake {
  int httpStatus = 202;  // 202, or the error's status with error set
  std::string error;
  std::int64_t run = 0;
  RunStatus status = RunStatus::Pending;
  std::string reason;
  bool fresh = false;  // there is something new to replay
};

Intake TakeRun(StorageQueries& q, const Submission& submission, std::int64_t player,
               std::int64_t nowMs, const IntakeRules& rules);
