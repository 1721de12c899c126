// The editor on the game's own screen and keyboard: the board drawn as the
// play screen draws it with a cursor to paint with, the figures blown up,
// the settings as rows, and the data check's lines, one page each. It runs
// on the machine the game runs on, so it plays in the window, on the page
// and headless from a keys file alike.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Plays a whole game on the data iniArgument names, as the game's own
// start does, with this seed or else the next of the run's own, and
// returns at its end (or when the player leaves it) with its recording,
// which replays it on that data. A program stopped meanwhile ends the
// editor as it would at any other moment (its unsaved changes stay in the
// recovery file).
using TestPlay =
    std::function<std::string(std::string_view iniArgument, std::optional<std::uint32_t> seed)>;

// Edits the data the game would read for iniArgument (as for its command
// line) until the player leaves; asks first when changes are unsaved, on
// Esc and when the window is closed. F5 plays the board under the cursor
// through play, on the documents as they stand with a board file that
// holds that board alone, and comes back where it was; R then keeps that
// game with its data (edit/test_game.h), and S sets the seed of the games
// after it.
void RunEditScreen(std::string_view iniArgument, const TestPlay& play);
