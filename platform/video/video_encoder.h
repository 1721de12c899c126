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

// How a reason that is the file's, not the encoder's (a full disk), begins.
inline constexpr char VideoWriteFailure[] = "cannot write";

// The encoder lives in a module of its own (see video_module.h), so that
// the program loads FFmpeg's libraries only when it makes a video.
class VideoEncoder {
 public:
  virtual ~VideoEncoder() = default;

  // The next frame's picture, still holding the last one's, so that only
  // what changed needs drawing (black at first).
  virtual YuvPlanes Picture() = 0;
  // Sends the picture as frame number index (from 0, at framesPerSecond).
  virtual void SendPicture(std::int64_t index) = 0;
  // More of the sound, from where the last ended: samples in -1..1.
  virtual void SendSound(const float* samples, int count) = 0;
  // The first failure since the file was created (a full disk), empty
  // while all is well: from then on nothing more reaches the file.
  virtual std::string Failure() const = 0;
  // Flushes the encoders and writes the file's index. False with the reason
  // when anything since the file was created failed; the file is then
  // incomplete.
  virtual bool Finish(std::string* why) = 0;
};
