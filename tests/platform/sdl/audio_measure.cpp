// Reads what SDL's disk audio driver wrote (16-bit mono at 48 kHz) and
// prints each sounding stretch: where it starts, how many samples, its
// frequency from the sign changes, and the peak level. A stretch is a run
// of samples that are not silent; with --level F (0..1) only samples of at
// least F times the peak count as sounding, and gaps of up to a millisecond
// between them (a filtered wave's sign changes) are bridged, so that a
// filtered tone is measured without the tail its filter leaves.
// Usage: audio_measure FILE [--level F]
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace {
constexpr std::size_t LongestGap = 48;  // 1 ms

// The pitch of samples first..last from their sign changes, 0 for fewer than two.
double ToneHz(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t last) {
  std::vector<std::size_t> changes;
  for (std::size_t j = first + 1; j <= last; ++j) {
    if ((samples[j] > 0) != (samples[j - 1] > 0) && samples[j] != 0) changes.push_back(j);
  }
  if (changes.size() < 2) return 0;
  return (changes.size() - 1) / 2.0 / ((changes.back() - changes.front()) / 48000.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--level") == 0)) {
    std::fprintf(stderr, "usage: audio_measure FILE [--level F]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<std::int16_t> samples;
  for (std::int16_t sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
    samples.push_back(sample);
  }
  if (!in.eof()) return 1;
  int peak = 0;
  for (std::int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  const double level = argc == 4 ? std::atof(argv[3]) : 0;
  const std::size_t gap = argc == 4 ? LongestGap : 0;
  const auto sounding = [&](std::size_t i) {
    const int size = std::abs(static_cast<int>(samples[i]));
    return size > 0 && size >= level * peak;
  };
  for (std::size_t i = 0; i < samples.size();) {
    if (!sounding(i)) {
      ++i;
      continue;
    }
    const std::size_t first = i;
    std::size_t last = i;
    for (; i < samples.size() && i <= last + gap + 1; ++i) {
      if (sounding(i)) last = i;
    }
    std::printf("tone start=%zu samples=%zu hz=%.2f\n", first, last + 1 - first,
                ToneHz(samples, first, last));
    i = last + 1;
  }
  std::printf("total=%zu peak_dbfs=%.1f\n", samples.size(),
              peak > 0 ? 20 * std::log10(peak / 32768.0) : -999.0);
  return 0;
}
