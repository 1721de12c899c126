// A video is written as every other output of a run: into a temporary
// beside its name, which it takes only once whole. A run cut short, by a
// signal or a full disk, leaves the file that was there as it was, and no
// part of a new one.
#pragma once

#include <string>

class VideoFile {
 public:
  VideoFile() = default;
  ~VideoFile();
  VideoFile(const VideoFile&) = delete;
  VideoFile& operator=(const VideoFile&) = delete;

  // Makes the temporary beside target (".NAME.XXXXXX", symbolic links
  // followed to the file they name); false with the reason in *why. From
  // then on SIGTERM, SIGHUP and SIGINT remove it before they end the run.
  bool Make(const std::string& target, std::string* why);
  // Where the encoder writes.
  const std::string& Temporary() const { return temporary_; }
  // The whole video takes its name; false with the reason in *why, the
  // temporary removed.
  bool TakeName(std::string* why);
  // The video is not to be: the temporary removed.
  void Drop();

 private:
  std::string target_;
  std::string temporary_;
};
