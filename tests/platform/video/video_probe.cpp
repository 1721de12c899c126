// What a video file holds, for the window's tests: "CODEC WIDTHxHEIGHT
// SECONDS SOUNDCODEC" on one line, or the reason it cannot be read (exit
// code 1). Usage: video_probe FILE
#include <cstdio>

#include "video_reader.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: video_probe FILE\n");
    return 2;
  }
  VideoContents video;
  std::string why;
  if (!ReadVideo(argv[1], {}, &video, &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  std::printf("%s %dx%d %.3f %s\n", video.pictureCodec.c_str(), video.width, video.height,
              video.durationSeconds, video.soundCodec.c_str());
  return 0;
}
