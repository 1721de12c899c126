// What a worker process is given and what it answers: a data set's three
// files, and a recording to replay on them or nothing (the data check
// alone). Both cross the pipe as JSON.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DataFiles {
  std::string ini, board, figures;
};

struct ReplayJob {
  DataFiles data;
  std::string recording;  // empty: only check the data
};

struct ReplayedGame {
  int skill = 0;
  std::int64_t score = 0;
  std::int64_t endMs = 0;  // on the game's clock
};

struct ReplayAnswer {
  // Empty when the worker finished its job; else why not, for the log and
  // the run's reason ("its replay went over the time limit").
  std::string failure;
  // The data check's lines: empty when it found nothing wrong.
  std::vector<std::string> checkLines;
  // Every game the replay played to its end, in order.
  std::vector<ReplayedGame> games;
  bool inGame = false;  // the replay ended inside a game
  int exitCode = 0;
  // The failure was the server's own (no process could be started): the
  // run is tried again later, not rejected.
  bool ours = false;
};

std::string JobText(const ReplayJob& job);
bool JobFromText(const std::string& text, ReplayJob* job);
std::string AnswerText(const ReplayAnswer& answer);
bool AnswerFromText(const std::string& text, ReplayAnswer* answer);
