// The options screen's contents and rules, apart from how it is drawn and
// which device drives it: a list of rows, one for each setting a player
// changes while playing, each with its value; one of them chosen. Keys,
// mouse and controller all come down to a few moves (up, down, left, right,
// activate, back); a key binding is made by pressing the key, the
// screenshot folder, the score server and the player's name by typing them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/settings.h"

enum class MenuMove { Up, Down, Left, Right, Activate, Back, Clear };

struct MenuRow {
  std::string label;
  std::string value;
};

class OptionsMenu {
 public:
  // keyName and buttonName give the names of a key's scancode and of a
  // controller's button, as the settings file writes them.
  OptionsMenu(const WindowSettings& settings, std::function<std::string(int)> keyName,
              std::function<std::string(int)> buttonName);

  // A move: true when it changed the settings.
  bool Move(MenuMove move);
  // A key pressed while the chosen row waits for one (Waiting()): it is
  // bound to the row's action, and what it did before is said. Keys held
  // with Ctrl or Alt keep their meaning and are refused (Ctrl+C, Alt+Enter).
  bool KeyPressed(int scancode, bool ctrlOrAlt);
  // Text typed while the folder, the score server or the name is being
  // edited (Editing()).
  void Typed(std::string_view utf8);
  // Chooses a row (a click).
  void Choose(int row);

  bool Waiting() const { return waiting_; }
  bool Editing() const { return editing_; }
  bool Closed() const { return closed_; }
  int Chosen() const { return chosen_; }
  std::vector<MenuRow> Rows() const;
  // A line under the rows: what the chosen row does, or what just happened.
  std::string Message() const { return message_; }
  const WindowSettings& Settings() const { return settings_; }

 private:
  enum class Kind { Switch, Choice, Number, Folder, Text, Key, Button, Close };
  struct Item {
    Kind kind;
    int which;  // the setting, the key action or the button
  };

  bool Change(const Item& item, int step);
  bool Activate(const Item& item);
  bool EditFolder(MenuMove move);
  int Typing() const;
  bool KeepText();
  std::string KeysOf(const Item& item) const;
  std::string Value(const Item& item) const;
  std::string Label(const Item& item) const;
  std::string Help(const Item& item) const;
  void SayHelp();

  WindowSettings settings_;
  std::function<std::string(int)> keyName_;
  std::function<std::string(int)> buttonName_;
  std::vector<Item> items_;
  int chosen_ = 0;
  bool waiting_ = false;
  bool editing_ = false;
  bool closed_ = false;
  std::string folderText_;
  std::string message_;
};
