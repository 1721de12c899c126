// The front end's words of the moment, shown in the title and over the
// picture for a short while (the sound switched, a screenshot saved, the
// controller's digit), and the title they make with a pause.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

constexpr std::int64_t NoticeShownUs = 2'000'000;

std::string SoundNotice(bool muted);
// Said once, and by the mute key then, when no sound device could be opened.
std::string NoSoundNotice();
std::string VolumeNotice(int volume);
// A path as the player reads it: the home folder, when it starts the path,
// shortened to ~.
std::string HomeShortened(std::string_view path, std::string_view home);
// Where the screenshot went, and where the game plays from.
std::string SavedScreenNotice(std::string_view path, std::string_view home = {});
std::string PlayingFromNotice(std::string_view folder, std::string_view home = {});
std::string CannotSaveScreenNotice(std::string_view why);
std::string ChosenDigitNotice(int digit);
// The options screen's changes could not be written into the settings file.
std::string OptionsNotKeptNotice();

class Notices {
 public:
  void Show(std::string text, std::int64_t nowUs);
  // Ends the notice once its time is up; true when that changed the title.
  bool EndIfDue(std::int64_t nowUs);
  // When the notice ends; the largest time without one.
  std::int64_t EndsUs() const {
    return text_.empty() ? std::numeric_limits<std::int64_t>::max() : endsUs_;
  }
  // "PAUSED", the notice, or both; "PAUSED at 1:05.250" when a watched
  // recording tells its moment.
  std::string Title(bool paused, std::string_view pausedAt = {}) const;

 private:
  std::string text_;
  std::int64_t endsUs_ = 0;
};
