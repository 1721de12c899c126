// The window's sound: the speaker, opened when the sound is first on (a
// missing sound device said once, and the game plays on in silence), its
// volume and mute as the player's keys and the options screen set them,
// and the stillness it keeps with the game's.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/host/frontend_session.h"
#include "platform/host/settings.h"
#include "platform/sdl/sdl_audio.h"

class WindowSound {
 public:
  // settings are the window's, as the options screen leaves them (the
  // speaker filter); the session keeps the game's time and pause and
  // shows the notices.
  WindowSound(const WindowSettings& settings, FrontendSession& session)
      : settings_(settings), session_(session), muted_(settings.mute), volume_(settings.volume) {}

  // The speaker, unless the sound is off; none without a sound device.
  void OpenUnlessMuted();
  void Close() { speaker_.reset(); }
  // The open speaker, or none.
  SdlSpeaker* Speaker() const { return speaker_.get(); }

  bool Muted() const { return muted_; }
  int Volume() const { return volume_; }
  // The mute key: said over the picture.
  void SwitchMute();
  // Softer or louder by a step, said over the picture.
  void StepBy(int steps);
  // The options screen's volume, said by the screen itself.
  void SetVolume(int volume);
  void SetFiltered(bool filtered);
  void SetPaused(bool paused);

 private:
  void Open();

  const WindowSettings& settings_;
  FrontendSession& session_;
  std::unique_ptr<SdlSpeaker> speaker_;
  bool muted_;
  int volume_;
  bool noSound_ = false;  // no sound device could be opened
};
