// What the page's script builds its controls from, so that it repeats no
// table of the program's: the touch keys, the replay player's buttons and
// the controls its help lists for each device, and the palette of the
// screenshots. One JSON text, read once when the program has loaded.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/host/replay_controls.h"

// A touch key beside the picture: a key by the browser's name for it
// (typed as the keyboard's), or one of the page's own actions.
struct PageTouchKey {
  std::string_view label;
  std::string_view key;  // "" for an action
  std::string_view action;
  std::string_view title;
  std::string_view group;  // "digits" or "actions"
};
std::span<const PageTouchKey> PageTouchKeys();
// The editor's, in place of the game's while it edits ("pages" a group of
// their own); its keys may be "Ctrl+" and a letter.
std::span<const PageTouchKey> PageEditorTouchKeys();

// The replay player's buttons on the page, in their row's order.
struct PageReplayButton {
  ReplayCommand command;
  std::string_view label;
};
std::span<const PageReplayButton> PageReplayButtons();

std::string PageTablesJson();
