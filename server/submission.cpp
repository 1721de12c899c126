/*
 * Checks a request body in stages, from JSON to fields to keys file to seed, length and data line,
 * and stops at the first that fails, with the reason in error. A Submission is complete only when
 * ParseSubmission gives true; before that it may be half filled. The keys also become text lines,
 * which BeginsWith compares to tell whether one run extends another.
 */
#include "server/submission.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "server/data_sets.h"

namespace {

std::vector<std::string> KeyLines(const KeysScript& script) {
  std::vector<std::string> lines;
  lines.reserve(script.keys.size());
  for (const ScriptedKey& key : script.keys) {
    // BREAK wins over QUIT, and both over the key itself: a quit at 1500 ms gives "1500 QUIT".
    const std::string token = key.isBreak ? "BREAK" : key.isQuit ? "QUIT" : KeyToken(key.press);
    lines.push_back(std::to_string(key.timeMs) + " " + token);
  }
  return lines;
}

}  // namespace

bool ParseSubmission(std::string_view body, std::int64_t mostGameMs, Submission* submission,
                     std::string* error) {
  // With exceptions off, broken JSON gives a discarded value, which is no object.
  const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
  if (!parsed.is_object()) {
    *error = "the body is no JSON object";
    return false;
  }
  const auto ticket = parsed.find("game");
  const auto recording = parsed.find("recording");
  if (ticket == parsed.end() || !ticket->is_number_integer() || *ticket < 1) {
    *error = "\"game\" must be the ticket's number";
    return false;
  }
  if (recording == parsed.end() || !recording->is_string()) {
    *error = "\"recording\" must be the recording's text";
    return false;
  }
  submission->ticket = ticket->get<std::int64_t>();
  submission->recording = recording->get<std::string>();
  if (!ParseKeysFile(submission->recording, "recording", &submission->script, error)) return false;
  if (!submission->script.seed) {
    *error = "the recording has no seed line";
    return false;
  }
  const std::vector<ScriptedKey>& keys = submission->script.keys;
  // Only the last key's time is compared. A limit of 5400000 is told to the client as 90 minutes.
  if (!keys.empty() && keys.back().timeMs > mostGameMs) {
    *error = "the recording asks for more than " + std::to_string(mostGameMs / 60000) +
             " minutes of game time";
    return false;
  }
  submission->data.clear();
  if (!submission->script.data.empty()) {
    const std::optional<std::string> fingerprint = FingerprintOfDataLine(submission->script.data);
    if (!fingerprint) {
      *error = "the recording's data line names no data set";
      return false;
    }
    submission->data = *fingerprint;
  }
  submission->keys = KeyLines(submission->script);
  return true;
}

bool BeginsWith(const std::vector<std::string>& keys, const std::vector<std::string>& start) {
  // The size test comes first, since std::equal reads as many of keys as start has. An empty start
  // matches every list.
  return start.size() <= keys.size() && std::equal(start.begin(), start.end(), keys.begin());
}

std::vector<std::string> KeysOf(const std::string& recording) {
  KeysScript script;
  std::string error;
  if (!ParseKeysFile(recording, "recording", &script, &error)) return {};
  return KeyLines(script);
}
