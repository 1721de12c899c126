// A test game of the editor kept with the data it was played on, for the
// player to watch again or to send: a new folder beside the data,
// test-game-N (the first N free), holding the initialisation, figures and
// board files under the names the game opened them by, as the game read
// them (the board file holding the one board played), the high scores as
// they stood when the game began, and the game's recording,
// recording.keys. Played in that folder (flonkard --replay recording.keys,
// or --headless --keys recording.keys) it is the same game again.
#pragma once

#include <string>
#include <utility>
#include <vector>

constexpr char TestGameRecording[] = "recording.keys";

struct TestGame {
  std::string recording;
  // The initialisation file as the game opened it and its bytes: named
  // from another folder (flonkard --edit ~/mazes/my.ini), it is kept under
  // the last part of its name.
  std::string iniName;
  std::string ini;
  // Every other file as the game opens it (a name relative to the data's
  // folder) and its bytes.
  std::vector<std::pair<std::string, std::string>> files;
};

// The name the initialisation file is kept under.
std::string KeptIniName(const TestGame& game);

// Writes the game into a new folder, whose name goes to *folder; false,
// with the reason in *why, when it could not (a data file named outside
// the data's folder has no place in the new one).
bool KeepTestGame(const TestGame& game, std::string* folder, std::string* why);
