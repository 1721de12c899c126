// What the score server reads from its peers: a run's submission from any
// client, and a worker's answer. A refused submission gives one short,
// clean line; an accepted one is within its limits and its recording
// reads back as the same keys; an answer that is read is written back as
// the same answer.
#include <string>

#include "fuzz/fuzz_support.h"
#include "server/data_sets.h"
#include "server/replay_job.h"
#include "server/submission.h"

namespace {

constexpr std::int64_t MostGameMs = 4LL * 3600 * 1000;

void CheckSubmission(std::string_view body) {
  Submission submission;
  std::string error;
  if (!ParseSubmission(body, MostGameMs, &submission, &error)) {
    Require(!error.empty() && error.size() < 300, "a refusal says why, briefly");
    Require(IsOneCleanLine(error), "a refusal is one clean line");
    return;
  }
  Require(submission.ticket >= 1, "a ticket's number is positive");
  Require(submission.script.seed.has_value(), "an accepted recording has its seed");
  Require(submission.script.keys.empty() || submission.script.keys.back().timeMs <= MostGameMs,
          "an accepted recording stays within the game-time cap");
  Require(submission.keys.size() == submission.script.keys.size(), "every key is compared");
  Require(KeysOf(submission.recording) == submission.keys,
          "the stored recording reads back as the same keys");
  Require(submission.data.empty() || IsFingerprint(submission.data),
          "a data line gives a fingerprint or nothing");
}

void CheckAnswer(const std::string& text) {
  ReplayAnswer answer;
  if (!AnswerFromText(text, &answer)) return;
  ReplayAnswer again;
  Require(AnswerFromText(AnswerText(answer), &again), "an answer written reads back");
  Require(AnswerText(again) == AnswerText(answer), "an answer reads back as the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckSubmission(text);
  CheckAnswer(text);
  return 0;
}
