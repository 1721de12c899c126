/*
 * Decides what becomes of a recording sent for a game ticket: refused, answered from a stored run,
 * used to lengthen the run the ticket holds, or stored as a new row. Its reads and writes go
 * through the one StorageQueries it is given, and fresh tells the caller whether to wake the
 * verifier.
 */
#include "server/run_intake.h"

#include "server/secrets.h"

namespace {

Intake Refused(int status, std::string error) {
  Intake intake;
  intake.httpStatus = status;
  intake.error = std::move(error);
  return intake;
}

// Leaves fresh false; a path that makes new work sets it afterwards.
Intake Answered(const RunRow& run) {
  Intake intake;
  intake.run = run.id;
  intake.status = run.status;
  intake.reason = run.reason;
  return intake;
}

// Why the run cannot be ranked before it is replayed; empty when it may be.
std::string ReasonBeforeReplay(StorageQueries& q, const Submission& submission,
                               const TicketRow& ticket, const std::string& data, std::int64_t nowMs,
                               const IntakeRules& rules) {
  if (submission.script.seed != ticket.seed) return "its seed is not its ticket's";
  // A ticket exactly as old as the lifetime has already expired.
  if (nowMs - ticket.issuedMs >= rules.ticketLifetimeMs) return "its ticket has expired";
  if (!q.DataSet(data)) return "its data set is not one this server holds";
  return {};
}

}  // namespace

Intake TakeRun(StorageQueries& q, const Submission& submission, std::int64_t player,
               std::int64_t nowMs, const IntakeRules& rules) {
  const std::optional<TicketRow> ticket = q.Ticket(submission.ticket);
  if (!ticket) return Refused(404, "there is no such game ticket");
  RunRow run;
  run.ticket = ticket->id;
  run.player = player;
  run.recording = submission.recording;
  run.recordingHash = TextHash(submission.recording);
  run.data = submission.data.empty() ? rules.defaultData : submission.data;
  run.receivedMs = nowMs;
  // The same recording sent again is the same run.
  if (const auto same = q.RunByRecording(ticket->id, run.recordingHash)) {
    // Looked up before the expiry check, so a resend after the ticket has run out still gets its
    // first answer.
    const std::optional<RunRow> stored = q.Run(*same);
    if (!stored || stored->player != player)
      return Refused(403, "this game ticket is another player's");
    return Answered(*stored);
  }
  std::optional<RunRow> held;
  if (ticket->run) held = q.Run(*ticket->run);
  if (held && held->player != player) return Refused(403, "this game ticket is another player's");
  run.reason = ReasonBeforeReplay(q, submission, *ticket, run.data, nowMs, rules);
  if (run.reason.empty() && held) {
    const std::vector<std::string> heldKeys = KeysOf(held->recording);
    // An older, shorter send of the held run is that run.
    if (BeginsWith(heldKeys, submission.keys) && held->data == run.data) return Answered(*held);
    // If A B is held, A B C lengthens it, while A or A B again was answered above with nothing new
    // to replay.
    if (BeginsWith(submission.keys, heldKeys) && held->data == run.data) {
      q.ExtendRun(held->id, run.recording, run.recordingHash, nowMs);
      // Read again, since held is the row as it was before ExtendRun.
      Intake intake = Answered(*q.Run(held->id));
      intake.fresh = true;
      return intake;
    }
    run.reason = "its game ticket holds another recording";
  }
  run.status = run.reason.empty() ? RunStatus::Pending : RunStatus::Rejected;
  // Rejected runs are stored too, but only a pending one takes hold of the ticket.
  run.id = q.InsertRun(run);
  if (run.status == RunStatus::Pending) q.HoldRun(ticket->id, run.id);
  Intake intake = Answered(run);
  intake.fresh = run.status == RunStatus::Pending;
  return intake;
}
