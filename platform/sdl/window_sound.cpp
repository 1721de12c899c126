#include "platform/sdl/window_sound.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/host/notices.h"

void WindowSound::OpenUnlessMuted() {
  if (!muted_) Open();
}

// Without a sound device the game plays on in silence; the player is told
// once, and SDL's answer goes to the terminal.
void WindowSound::Open() {
  if (speaker_ || noSound_) return;
  speaker_ = std::make_unique<SdlSpeaker>();
  std::string why;
  if (!speaker_->Open(volume_, settings_.speakerFilter, &why)) {
    speaker_.reset();
    noSound_ = true;
    std::fprintf(stderr, "flonkard: no sound: %s\n",
                 why.empty() ? "no sound device could be opened" : why.c_str());
    session_.Note(NoSoundNotice());
    return;
  }
  // The game has asked for nothing beyond its time as it stands.
  speaker_->WaitsUntil(session_.Pacer().GameUs());
  // Sound turned on while the game stands still stands still with it.
  if (session_.IsPaused()) speaker_->SetPaused(true);
}

void WindowSound::SwitchMute() {
  muted_ = !muted_;
  if (!muted_) Open();
  if (speaker_) speaker_->SetMuted(muted_);
  session_.Note(noSound_ ? NoSoundNotice() : SoundNotice(muted_));
}

void WindowSound::StepBy(int steps) {
  volume_ = std::clamp(volume_ + steps * VolumeStep, 0, 100);
  if (speaker_) speaker_->SetVolume(volume_);
  session_.Note(noSound_ ? NoSoundNotice() : VolumeNotice(volume_));
}

void WindowSound::SetVolume(int volume) {
  volume_ = volume;
  if (speaker_) speaker_->SetVolume(volume_);
}

void WindowSound::SetFiltered(bool filtered) {
  if (speaker_) speaker_->SetFiltered(filtered);
}

void WindowSound::SetPaused(bool paused) {
  if (speaker_) speaker_->SetPaused(paused);
}
