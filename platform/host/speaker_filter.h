// The sound of a small speaker in a PC case: it moves little air at the
// lowest notes, and its cone cannot follow the square wave's sharp edges,
// so the highest harmonics are soft. A gentle high-pass (first order) and
// low-pass (second order) pair gives that; pitch and timing stay.
#pragma once

constexpr double SpeakerHighPassHz = 20;
constexpr double SpeakerLowPassHz = 4000;
// The high-pass tilts a low tone's flat tops into peaks, up to twice as
// high for the lowest tones; with this every tone of the game (100 Hz up)
// peaks no higher than the raw wave, and any tone at all stays clear of
// clipping at the loudest volume.
constexpr double SpeakerFilterGain = 0.6;

class SpeakerFilter {
 public:
  explicit SpeakerFilter(int sampleRateHz);

  // Filters the stream in place, carrying on from the previous call.
  void Process(float* samples, int count);

 private:
  struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Run(double x);
  };
  Biquad highPass_;
  Biquad lowPass_;
};
