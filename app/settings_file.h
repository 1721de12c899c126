// The player's settings file, flonkard.conf: how the window, the sound,
// the screenshots, the controller and the keys are to be. "key = value"
// lines, "#" comments. It is made on the first run with every setting
// written out and explained; the window's size and full-screen state are
// written back when the game ends. Nothing in it reaches the game's rules,
// timing or trace.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host/settings.h"

// $XDG_CONFIG_HOME/flonkard/flonkard.conf, or ~/.config/flonkard/flonkard.conf;
// empty without either.
std::string SettingsFilePath();

// The file the first run writes: every setting at its default, commented.
std::string DefaultSettingsText();

// Applies the settings in text over *settings. Each line that cannot be
// used gives one warning "NAME:LINE: reason"; the others still count.
void ApplySettingsText(std::string_view text, std::string_view name, WindowSettings* settings,
                       std::vector<std::string>* warnings);

// The text with the remembered lines (full screen, and the window size
// when the player changed it) set from how the window ended; every other
// line stays as it was.
std::string RememberedText(std::string_view text, const WindowEndState& end);

// The text with every setting that differs between before and after set to
// after's value, in the line that counts or a new one; the key bindings,
// when they changed, written anew at the end. Comments, lines the game does
// not know and every other line stay as they were.
std::string ChangedSettingsText(std::string_view text, const WindowSettings& before,
                                const WindowSettings& after);

// The settings file as the game found it at the start. Only a file that was
// read whole is ever written into, and only while it is still as read.
struct SettingsFile {
  std::string path;
  std::string text;        // as read, or as made by MakeSettingsFile
  bool missing = false;    // no file yet: MakeSettingsFile makes one
  bool writable = false;   // read whole (or made): the window may be remembered in it
  std::string notWritten;  // why a file that is there is never written into
  // A FIFO, a device or a folder: said at the start; the window is not
  // remembered, and the options screen's changes are not kept.
  bool notRegular = false;
};

// Reads path over *settings, without making or changing anything. Warnings
// and failures go to *warnings; play goes on with what could be read.
SettingsFile LoadSettingsFile(const std::string& path, WindowSettings* settings,
                              std::vector<std::string>* warnings);

// Makes the file the first run writes when there is none.
void MakeSettingsFile(SettingsFile* file, std::vector<std::string>* warnings);

// Writes how the window ended into the file, replacing it whole, and only
// when it holds what was read at the start. False with a reason in *why.
bool RememberWindowInFile(const SettingsFile& file, const WindowEndState& end, std::string* why);

// Writes the settings changed from before to after (by the options screen)
// into the file, under the same rule, and keeps the new text as the file's,
// so that later writes find it unchanged. False with a reason in *why.
bool WriteChangedSettings(SettingsFile* file, const WindowSettings& before,
                          const WindowSettings& after, std::string* why);
