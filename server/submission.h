// A run as a client sends it: the ticket and the recording, read and
// checked before anything is stored. The recording is a keys file as the
// window's --record writes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/keys_file.h"

struct Submission {
  std::int64_t ticket = 0;
  std::string recording;
  KeysScript script;
  std::string data;               // the fingerprint its data line gives; empty: none
  std::vector<std::string> keys;  // each key as "TIME TOKEN", to compare runs by
};

// False with the reason when the body is no submission: not JSON, no
// ticket or recording, a recording that is no keys file, no seed, or keys
// past mostGameMs of game time.
bool ParseSubmission(std::string_view body, std::int64_t mostGameMs, Submission* submission,
                     std::string* error);

// Whether keys begins with start: the run sent again after another game.
bool BeginsWith(const std::vector<std::string>& keys, const std::vector<std::string>& start);

// The keys of a stored recording (parsed once already when it came).
std::vector<std::string> KeysOf(const std::string& recording);
