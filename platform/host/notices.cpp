/*
 * Words the front end's notices and holds the one being shown. Show replaces any earlier notice
 * and sets its end time, EndIfDue clears it once a later clock reading reaches that time, and
 * Title joins it to the pause. An empty text_ stands for no notice. Times are microseconds from
 * the caller's clock.
 */
#include "platform/host/notices.h"

#include <utility>

std::string SoundNotice(bool muted) {
  return muted ? "sound off" : "sound on";
}

std::string NoSoundNotice() {
  return "no sound";
}

std::string VolumeNotice(int volume) {
  return "volume " + std::to_string(volume);
}

std::string HomeShortened(std::string_view path, std::string_view home) {
  while (home.size() > 1 && home.back() == '/') home.remove_suffix(1);
  // The slash after the home folder must match too: with home "/home/ann", "/home/ann/shots"
  // becomes "~/shots", but "/home/anna" stays whole, as does the home folder itself.
  if (!home.empty() && path.size() > home.size() && path.starts_with(home) &&
      path[home.size()] == '/')
    return "~" + std::string(path.substr(home.size()));
  return std::string(path);
}

std::string SavedScreenNotice(std::string_view path, std::string_view home) {
  return "saved " + HomeShortened(path, home);
}

std::string PlayingFromNotice(std::string_view folder, std::string_view home) {
  return "playing from " + HomeShortened(folder, home);
}

std::string OptionsNotKeptNotice() {
  return "changes not kept: no settings file";
}

std::string CannotSaveScreenNotice(std::string_view why) {
  return "cannot save the screen: " + std::string(why);
}

std::string ChosenDigitNotice(int digit) {
  return "skill " + std::to_string(digit);
}

void Notices::Show(std::string text, std::int64_t nowUs) {
  text_ = std::move(text);
  endsUs_ = nowUs + NoticeShownUs;
}

bool Notices::EndIfDue(std::int64_t nowUs) {
  if (text_.empty() || nowUs < endsUs_) return false;
  text_.clear();
  return true;
}

std::string Notices::Title(bool paused, std::string_view pausedAt) const {
  std::string title = paused ? "PAUSED" : "";
  if (paused && !pausedAt.empty()) title += " at " + std::string(pausedAt);
  // Paused at a named moment with a notice this reads "PAUSED at 1:05.250 - volume 70"; unpaused,
  // the notice stands alone.
  if (!text_.empty()) title += (title.empty() ? "" : " - ") + text_;
  return title;
}
