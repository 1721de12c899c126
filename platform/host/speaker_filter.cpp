#include "platform/host/speaker_filter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

// Butterworth: no bump at the corner, so no harmonic is made louder.
constexpr double Butterworth = std::numbers::sqrt2 / 2;

}  // namespace

// The direct form II transposed, which keeps its state small and exact
// enough in doubles at any corner used here.
double SpeakerFilter::Biquad::Run(double x) {
  const double y = b0 * x + z1;
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return y;
}

// Both by the bilinear transform, the corners prewarped.
SpeakerFilter::SpeakerFilter(int sampleRateHz) {
  const double k = std::tan(std::numbers::pi * SpeakerHighPassHz / sampleRateHz);
  highPass_ = {1 / (1 + k), -1 / (1 + k), 0, (k - 1) / (1 + k), 0};
  const double w = 2 * std::numbers::pi * SpeakerLowPassHz / sampleRateHz;
  const double c = std::cos(w);
  const double alpha = std::sin(w) / (2 * Butterworth);
  const double a0 = 1 + alpha;
  lowPass_ = {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

void SpeakerFilter::Process(float* samples, int count) {
  // Silence into a filter at rest is silence out, as it stands.
  if (highPass_.z1 == 0 && highPass_.z2 == 0 && lowPass_.z1 == 0 && lowPass_.z2 == 0 &&
      std::all_of(samples, samples + count, [](float x) { return x == 0; }))
    return;
  for (int i = 0; i < count; ++i) {
    samples[i] = static_cast<float>(SpeakerFilterGain * lowPass_.Run(highPass_.Run(samples[i])));
  }
  // In the silence between tones the state dies away; below any audible
  // level it is cut to zero, before it turns into slow denormal numbers.
  for (Biquad* stage : {&highPass_, &lowPass_}) {
    if (std::abs(stage->z1) < 1e-12 && std::abs(stage->z2) < 1e-12) stage->z1 = stage->z2 = 0;
  }
}
