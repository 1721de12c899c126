// The sound of a small speaker in a PC case: it cannot move much air below
// a few tens of hertz, and its cone cannot follow the square wave's sharp
// edges, so the highest harmonics are soft. A gentle high-pass and
// low-pass pair (second order each) gives that; pitch and timing stay.
#pragma once

constexpr double SpeakerHighPassHz = 80;
constexpr double SpeakerLowPassHz = 4000;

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
