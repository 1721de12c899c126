// The kinds of video file: what the command line checks a name against
// (the page's too, which has no encoder).
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

// H.264 pictures and AAC sound in an MP4, or VP9 and Opus in a WebM.
enum class VideoContainer { Mp4, Webm };

// The container a file's name asks for (.mp4 or .webm, in any case);
// false for any other name.
inline bool VideoContainerOf(std::string_view path, VideoContainer* container) {
  const auto endsWith = [path](std::string_view end) {
    return path.size() >= end.size() &&
           std::equal(
               end.begin(), end.end(), path.end() - static_cast<std::ptrdiff_t>(end.size()),
               [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
  };
  if (endsWith(".mp4")) {
    *container = VideoContainer::Mp4;
    return true;
  }
  if (endsWith(".webm")) {
    *container = VideoContainer::Webm;
    return true;
  }
  return false;
}
