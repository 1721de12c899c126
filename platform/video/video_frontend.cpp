#include "platform/video/video_frontend.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "core/machine.h"
#include "core/shown_text.h"
#include "platform/host/picture_fit.h"
#include "platform/host/picture_scaler.h"
#include "platform/host/speaker_filter.h"
#include "platform/host/speaker_schedule.h"
#include "platform/machine/headless_frontend.h"
#include "platform/machine/program_end.h"
#include "platform/machine/surface.h"
#include "platform/video/progress_bar.h"
#include "platform/video/video_file.h"
#include "platform/video/video_module.h"

namespace {

// The stream made here is never late: the speaker's switches land on the
// sample of their game time, two samples on (the schedule's lead).
SpeakerSound OfflineSound(const VideoSettings& settings) {
  SpeakerSound sound;
  sound.sampleRateHz = settings.format.sampleRateHz;
  sound.bufferSamples = 1;
  sound.wakeSlackSamples = 0;
  sound.amplitude = SpeakerAmplitude(settings.volume);
  return sound;
}

// Headless, and what the headless run shows and plays made into the video.
class VideoFrontend final : public HeadlessFrontend {
 public:
  VideoFrontend(const VideoSettings& settings, std::unique_ptr<VideoFile> file,
                std::unique_ptr<VideoEncoder> encoder, VideoEnd* end)
      : settings_(settings),
        file_(std::move(file)),
        encoder_(std::move(encoder)),
        end_(end),
        fit_(FitPicture(settings.format.width, settings.format.height)),
        schedule_(OfflineSound(settings)),
        filter_(settings.format.sampleRateHz),
        progress_(settings.showProgress, settings.expectedMs),
        firstFrame_((settings.fromMs * settings.format.framesPerSecond + 999) / 1000),
        nextFrame_(0) {
    scaler_.Configure(fit_.width, fit_.height, ScreenWidth, ScreenHeight);
    // Black around a picture that does not fill the frame.
    picture_.assign(static_cast<std::size_t>(settings.format.width) *
                        static_cast<std::size_t>(settings.format.height),
                    0);
  }

  ~VideoFrontend() override {
    if (!failed_) Close();
    if (end_) end_->written = written_;
  }

  void SpeakerOn(double hz) override { schedule_.SpeakerOn(hz, nowMs_ * 1000); }
  void SpeakerOff() override { schedule_.SpeakerOff(nowMs_ * 1000); }

  // Every frame whose moment falls in the span shows the screen as it
  // stands: the same picture a shot at that moment takes. A file that
  // cannot be written ends the run there, rather than encoding the rest of
  // the game into it.
  void ClockRuns(std::int64_t, std::int64_t toMs) override {
    const int fps = settings_.format.framesPerSecond;
    // The frames before the video's start show nothing: passed over at once.
    nextFrame_ = std::max(nextFrame_, std::min(firstFrame_, (toMs * fps + 999) / 1000));
    while (nextFrame_ * 1000 < toMs * fps) {
      SoundUntil(SampleOfFrame(nextFrame_));
      if (Going()) SendFrame();
      if (!Going()) ExitProgram(ExitFailure);
    }
    SoundUntil(toMs * settings_.format.sampleRateHz / 1000);
    if (!Going()) ExitProgram(ExitFailure);
    nowMs_ = toMs;
    progress_.Show(nowMs_);
  }

 private:
  // The last picture, shown for one frame from the end of the run on (or
  // from the video's start, for a run that ended before it), and the file
  // whole under its name.
  void Close() {
    nextFrame_ = std::max(nextFrame_, firstFrame_);
    SoundUntil(SampleOfFrame(nextFrame_));
    if (Going()) SendFrame(true);
    SoundUntil(SampleOfFrame(nextFrame_));
    if (!Going()) return;
    progress_.Clear();
    std::string why;
    written_ = encoder_->Finish(&why) && nowMs_ >= settings_.fromMs && file_->TakeName(&why);
    if (nowMs_ < settings_.fromMs) {
      std::fprintf(stderr, "flonkard: %s: the run ended at %lld ms, before the video's start\n",
                   ShownText(settings_.format.path).c_str(), static_cast<long long>(nowMs_));
    } else if (!written_) {
      SayCannotWrite(why);
    }
    if (!written_) file_->Drop();
  }

  // Whether the file is still being written; once it cannot be, that is
  // said at once, naming the file, and its temporary removed.
  bool Going() {
    if (failed_) return false;
    const std::string why = encoder_->Failure();
    if (why.empty()) return true;
    failed_ = true;
    progress_.Clear();
    SayCannotWrite(why);
    file_->Drop();
    return false;
  }

  // "cannot write FILE: REASON", as for a trace.
  void SayCannotWrite(std::string_view why) const {
    const std::string_view own = VideoWriteFailure;
    if (why.starts_with(own) && why.substr(own.size()).starts_with(": "))
      why.remove_prefix(own.size() + 2);
    std::fprintf(stderr, "flonkard: cannot write %s: %.*s\n",
                 ShownText(settings_.format.path).c_str(), static_cast<int>(why.size()),
                 why.data());
  }

  std::int64_t SampleOfFrame(std::int64_t frame) const {
    return frame * settings_.format.sampleRateHz / settings_.format.framesPerSecond;
  }

  // The picture scaled and converted where the screen changed, then sent.
  // A picture the same as the last is sent only once a second (and at the
  // end): the video holds each picture until the next, and encoding the
  // long still stretches (a question waiting for its answer) would cost
  // most of the time.
  void SendFrame(bool last = false) {
    const ScreenSource& screen = TheScreen();
    const std::int64_t frame = nextFrame_++;
    // Before the video starts the changes add up, for its first frame.
    if (frame < firstFrame_) return;
    const bool same = frame > firstFrame_ && screen.Version() == sentVersion_;
    if (same && !last && frame - sentFrame_ < settings_.format.framesPerSecond) return;
    std::vector<ScreenRect> changed = screen.TakeChanged();
    if (frame == firstFrame_) changed.assign(1, ScreenRect{0, 0, ScreenWidth, ScreenHeight});
    const int width = settings_.format.width;
    const int pitch = width * static_cast<int>(sizeof(std::uint32_t));
    std::uint32_t* corner = picture_.data() + static_cast<std::ptrdiff_t>(fit_.y) * width + fit_.x;
    const YuvPlanes planes = changed.empty() ? YuvPlanes{} : encoder_->Picture();
    for (const ScreenRect& rect : changed) {
      PixelRect part = scaler_.PartOf(PixelRect{rect.x, rect.y, rect.width, rect.height});
      if (part.Empty()) continue;
      scaler_.Draw(screen.Pixels(), part, corner, pitch);
      part.x += fit_.x;
      part.y += fit_.y;
      ConvertToYuv420(picture_.data(), width, settings_.format.height, part, planes);
    }
    encoder_->SendPicture(frame - firstFrame_);
    sentVersion_ = screen.Version();
    sentFrame_ = frame;
  }

  void SoundUntil(std::int64_t sample) {
    // Long before the video's start the silence passes without being made;
    // the last second before it is made, so that a tone under way there is
    // heard from its middle and the filter has settled.
    const std::int64_t madeFrom = SampleOfFrame(firstFrame_) - settings_.format.sampleRateHz;
    while (soundSample_ < sample && Going()) {
      const std::int64_t quiet = std::min(sample, madeFrom) - soundSample_;
      if (quiet > 0 && schedule_.PassSilence(quiet)) {
        soundSample_ += quiet;
        continue;
      }
      const int count = static_cast<int>(std::min<std::int64_t>(sample - soundSample_, Chunk));
      schedule_.Render(chunk_, count);
      filter_.Process(chunk_, count);
      if (settings_.mute) std::fill_n(chunk_, count, 0.0f);
      const std::int64_t skipped =
          std::clamp<std::int64_t>(SampleOfFrame(firstFrame_) - soundSample_, 0, count);
      encoder_->SendSound(chunk_ + skipped, count - static_cast<int>(skipped));
      soundSample_ += count;
    }
  }

  static constexpr int Chunk = 4800;

  const VideoSettings settings_;
  std::unique_ptr<VideoFile> file_;
  std::unique_ptr<VideoEncoder> encoder_;
  VideoEnd* end_;
  PictureFit fit_;  // where the 4:3 picture lies in the frame
  PictureScaler scaler_;
  std::vector<std::uint32_t> picture_;  // the frame, 0xRRGGBB
  SpeakerSchedule schedule_;
  SpeakerFilter filter_;
  float chunk_[Chunk];
  ProgressBar progress_;
  std::int64_t nowMs_ = 0;
  const std::int64_t firstFrame_;  // the video's start, in frames of the run
  std::int64_t nextFrame_;
  std::int64_t sentFrame_ = 0;
  std::uint64_t sentVersion_ = 0;
  std::int64_t soundSample_ = 0;
  bool failed_ = false;  // the file could not be written: said, and removed
  bool written_ = false;
};

}  // namespace

std::unique_ptr<Frontend> MakeVideoFrontend(const VideoSettings& settings, VideoEnd* end,
                                            std::string* why) {
  auto file = std::make_unique<VideoFile>();
  if (!file->Make(settings.format.path, why)) return nullptr;
  VideoFormat format = settings.format;
  format.path = file->Temporary();
  std::unique_ptr<VideoEncoder> encoder = CreateVideoEncoder(settings.moduleFolders, format, why);
  if (!encoder) {
    end->cannotWrite = why->starts_with(VideoWriteFailure);
    return nullptr;
  }
  return std::make_unique<VideoFrontend>(settings, std::move(file), std::move(encoder), end);
}
