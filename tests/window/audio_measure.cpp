// Reads what SDL's disk audio driver wrote (16-bit mono at 48 kHz) and
// prints each sounding stretch: where it starts, how many samples, its
// frequency from the sign changes, and the peak level.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: audio_measure FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<std::int16_t> samples;
  for (std::int16_t sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
    samples.push_back(sample);
  }
  if (!in.eof()) return 1;
  int peak = 0;
  for (std::size_t i = 0; i < samples.size();) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    const std::size_t first = i;
    std::vector<std::size_t> changes;
    for (; i < samples.size() && samples[i] != 0; ++i) {
      peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
      if (i > first && (samples[i] > 0) != (samples[i - 1] > 0)) changes.push_back(i);
    }
    double hz = 0;
    if (changes.size() >= 2) {
      hz = (changes.size() - 1) / 2.0 / ((changes.back() - changes.front()) / 48000.0);
    }
    std::printf("tone start=%zu samples=%zu hz=%.2f\n", first, i - first, hz);
  }
  std::printf("total=%zu peak_dbfs=%.1f\n", samples.size(),
              peak > 0 ? 20 * std::log10(peak / 32768.0) : -999.0);
  return 0;
}
