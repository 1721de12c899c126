// A video file made by FFmpeg's libraries: H.264 pictures and AAC sound in
// an MP4, or VP9 and Opus in a WebM, as the file's name ends; both play in
// today's browsers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/video/video_container.h"
#include "platform/video/yuv_picture.h"

struct VideoFormat {
  std::string path;
  VideoContainer container = VideoContainer::Mp4;
  int width = 1400;  // both even
  int height = 1050;
  int framesPerSecond = 60;
  int sampleRateHz = 48000;  // mono
};

class VideoEncoder {
 public:
  // Creates the file and writes its header; null with the reason in *why.
  static std::unique_ptr<VideoEncoder> Create(const VideoFormat& format, std::string* why);
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // The next frame's picture, still holding the last one's, so that only
  // what changed needs drawing (black at first).
  YuvPlanes Picture();
  // Sends the picture as frame number index (from 0, at framesPerSecond).
  void SendPicture(std::int64_t index);
  // More of the sound, from where the last ended: samples in -1..1.
  void SendSound(const float* samples, int count);
  // Flushes the encoders and writes the file's index. False with the reason
  // when anything since the file was created failed; the file is then
  // incomplete.
  bool Finish(std::string* why);

 private:
  struct Streams;
  explicit VideoEncoder(std::unique_ptr<Streams> streams);
  std::unique_ptr<Streams> streams_;
};
