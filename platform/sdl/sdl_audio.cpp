#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "platform/sdl/quiet_sound_library.h"

namespace {
constexpr int SampleRateHz = 48000;
// About 21 ms: the speaker is heard within 2 buffers and the slack below
// of the game's switch, and a switch made up to a buffer late (the game's
// thread sleeping through its short waits, see sdl_window.cpp) still lands
// on its sample; the device's thread wakes 47 times a second.
constexpr int BufferFrames = 1024;
// The game wakes from its waits this late at most, as the stream sees it.
constexpr int WakeSlackSamples = SampleRateHz * 5 / 1000;

// The clock the schedule sees the device's requests and the game's
// switches on.
std::int64_t SteadyMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

SdlSpeaker::~SdlSpeaker() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSpeaker::Open(int volume, bool filtered, std::string* why) {
  if (schedule_) return true;
  QuietSoundLibrary();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (why) *why = SDL_GetError();
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = SampleRateHz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = BufferFrames;
  wanted.callback = &SdlSpeaker::Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts for the device, so the stream's clock
  // is always 48000 samples a second.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    if (why) *why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SpeakerSound sound;
  sound.sampleRateHz = SampleRateHz;
  sound.bufferSamples = std::max<int>(obtained.samples, 1);
  sound.wakeSlackSamples = WakeSlackSamples;
  // The stream is made at full scale; the loudness is applied last, so
  // that it can change while the game plays.
  sound.amplitude = 1.0f;
  gain_ = SpeakerAmplitude(volume);
  schedule_ = std::make_unique<SpeakerSchedule>(sound);
  if (filtered) filter_ = std::make_unique<SpeakerFilter>(SampleRateHz);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSpeaker::SetVolume(int volume) {
  gain_ = SpeakerAmplitude(volume);
}

void SdlSpeaker::SetFiltered(bool filtered) {
  if (device_ == 0 || filtered == (filter_ != nullptr)) return;
  // The device's thread reads the filter: it waits meanwhile.
  SDL_LockAudioDevice(device_);
  if (filtered) {
    filter_ = std::make_unique<SpeakerFilter>(SampleRateHz);
  } else {
    filter_.reset();
  }
  SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::SetPaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlSpeaker::SpeakerOn(double hz, std::int64_t gameUs, std::int64_t momentUs) {
  if (schedule_) schedule_->SpeakerOn(hz, gameUs, std::min(SteadyMicroseconds(), momentUs));
}

void SdlSpeaker::SpeakerOff(std::int64_t gameUs, std::int64_t momentUs) {
  if (schedule_) schedule_->SpeakerOff(gameUs, std::min(SteadyMicroseconds(), momentUs));
}

void SdlSpeaker::WaitsUntil(std::int64_t gameUs) {
  if (schedule_) schedule_->WaitsUntil(gameUs);
}

void SdlSpeaker::WaitsOpenEnded() {
  if (schedule_) schedule_->WaitsOpenEnded();
}

void SdlSpeaker::Fill(void* self, Uint8* stream, int bytes) {
  auto* speaker = static_cast<SdlSpeaker*>(self);
  auto* out = reinterpret_cast<Sint16*>(stream);
  int frames = bytes / static_cast<int>(sizeof(Sint16));
  const std::int64_t nowUs = SteadyMicroseconds();
  std::array<float, BufferFrames> chunk;
  while (frames > 0) {
    const int count = std::min<int>(frames, chunk.size());
    if (speaker->schedule_) {
      speaker->schedule_->Render(chunk.data(), count, nowUs);
    } else {
      chunk.fill(0);
    }
    if (speaker->filter_) speaker->filter_->Process(chunk.data(), count);
    const float gain = speaker->muted_ ? 0.0f : speaker->gain_.load();
    if (std::all_of(chunk.begin(), chunk.begin() + count, [](float x) { return x == 0; })) {
      std::fill_n(out, count, Sint16{0});
    } else {
      for (int i = 0; i < count; ++i) {
        out[i] =
            static_cast<Sint16>(std::lround(chunk[static_cast<std::size_t>(i)] * gain * 32767.0f));
      }
    }
    out += count;
    frames -= count;
  }
}
