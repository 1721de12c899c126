// A video file read back with FFmpeg's libraries, as a player would: its
// streams, the pictures shown at chosen moments, and the sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct VideoContents {
  std::string pictureCodec, soundCodec;  // FFmpeg's names: "h264", "aac", ...
  int width = 0, height = 0;
  double durationSeconds = 0;
  // Where the picture track ends: its last picture's start and length.
  double pictureEndSeconds = 0;
  int soundRateHz = 0;
  // For each moment asked for, the picture on show then: the last frame
  // that starts at or before it, as 8-bit RGB, row by row.
  std::vector<std::vector<std::uint8_t>> pictures;
  std::int64_t frames = 0;
  // The first channel, from the video's time 0, in -1..1.
  std::vector<float> sound;
};

// False with the reason in *why when the file cannot be read through.
bool ReadVideo(const std::string& path, const std::vector<std::int64_t>& momentsMs,
               VideoContents* contents, std::string* why);
