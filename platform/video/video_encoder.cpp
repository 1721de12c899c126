// The video encoder module: the one part of the program linked to FFmpeg.
#include "platform/video/video_encoder.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/video/video_module.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The encoder is asked for by name first; if FFmpeg was built without it, any encoder registered
// for the fallback codec will do.
struct CodecChoice {
  const char* name;
  AVCodecID fallback;
};

// Fast settings that lose little on this picture: the encoders take about
// a fifteenth of the game's time for a busy game (a still one costs next
// to nothing, see the video front end) and keep within half a decibel of
// what the colour planes at half size lose anyway. A key frame every few
// seconds keeps the video quick to seek in.
constexpr int KeyFrameSeconds = 5;

// These are the encoders' own settings, passed by name to avcodec_open2. A name the opened encoder
// does not know stays in the dictionary without an error, so a fallback encoder can still start;
// Create frees what is left.
void SetPictureOptions(VideoContainer container, AVDictionary** options) {
  if (container == VideoContainer::Mp4) {
    av_dict_set(options, "preset", "veryfast", 0);
    av_dict_set(options, "crf", "20", 0);
  } else {
    av_dict_set(options, "deadline", "realtime", 0);
    av_dict_set(options, "cpu-used", "8", 0);
    av_dict_set(options, "row-mt", "1", 0);
    av_dict_set(options, "crf", "20", 0);
    // With no target bit rate, crf alone sets the quality; a rate here would turn crf into a mere
    // limit under it.
    av_dict_set(options, "b", "0", 0);
  }
}

void ConfigurePicture(const VideoFormat& format, AVCodecContext* context) {
  context->width = format.width;
  context->height = format.height;
  // One tick is one frame, so SendPicture can use the frame's index as its timestamp unchanged.
  context->time_base = AVRational{1, format.framesPerSecond};
  context->framerate = AVRational{format.framesPerSecond, 1};
  // Counted in pictures, not in time: at 60 a second, 60 * 5 = 300.
  context->gop_size = format.framesPerSecond * KeyFrameSeconds;
  context->pix_fmt = AV_PIX_FMT_YUV420P;
  // These four only label the samples for a player and convert nothing. The planes filled through
  // Picture must already be in this form; the 16 and 128 that Create fills them with are black in
  // it.
  context->color_range = AVCOL_RANGE_MPEG;
  context->colorspace = AVCOL_SPC_SMPTE170M;
  context->color_primaries = AVCOL_PRI_SMPTE170M;
  context->color_trc = AVCOL_TRC_SMPTE170M;
  context->thread_count = 0;  // as many as the machine has
}

void ConfigureSound(const VideoFormat& format, AVCodecContext* context, const AVCodec* codec) {
  context->sample_rate = format.sampleRateHz;
  // One tick is one sample, so the count of samples sent so far serves as the timestamp.
  context->time_base = AVRational{1, format.sampleRateHz};
  av_channel_layout_default(&context->ch_layout, 1);
  context->bit_rate = 96000;
  // Floating point where the encoder takes it, else 16 bits.
  context->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
  // The list ends at AV_SAMPLE_FMT_NONE, and the last floating point entry wins: from S16, FLT the
  // choice starts at S16 and ends at FLT. An encoder without a list keeps FLTP.
  for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
    if (*f == AV_SAMPLE_FMT_FLTP || *f == AV_SAMPLE_FMT_FLT) context->sample_fmt = *f;
}

// Owns all that one video needs from FFmpeg, and does the encoding and writing. Pointers stay null
// until made, so Create can give up at any step and leave the cleaning to the destructor. The two
// AVStream pointers belong to file and are not freed on their own.
struct Streams {
  AVFormatContext* file = nullptr;
  AVCodecContext* pictureCodec = nullptr;
  AVCodecContext* soundCodec = nullptr;
  AVStream* pictureStream = nullptr;
  AVStream* soundStream = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* sound = nullptr;
  AVPacket* packet = nullptr;
  bool fileOpen = false;
  bool headerWritten = false;
  std::vector<float> pendingSound;  // less than one sound frame
  std::int64_t soundSent = 0;       // samples
  std::string error;                // the first failure

  // The free functions accept null. The output is closed before its format context goes, since pb
  // is reached through that context.
  ~Streams() {
    av_packet_free(&packet);
    av_frame_free(&sound);
    av_frame_free(&picture);
    avcodec_free_context(&soundCodec);
    avcodec_free_context(&pictureCodec);
    if (fileOpen) avio_closep(&file->pb);
    avformat_free_context(file);
  }

  // Later failures mostly follow from the first, so only that one is kept. It returns false for
  // callers to pass on. The text starts with what, and the front end looks for VideoWriteFailure
  // there, so the wording for write errors must keep matching it.
  bool Fail(const std::string& what, int code) {
    if (error.empty()) error = what + ": " + AvError(code);
    return false;
  }

  // Adds a stream to file and opens its encoder. The caller owns the context returned; null means
  // the reason is already in error. The configure callback runs before avcodec_open2 because size,
  // rate and format are fixed once the encoder is open.
  AVCodecContext* OpenCodec(const CodecChoice& choice, AVStream** stream,
                            const std::function<void(AVCodecContext*, const AVCodec*)>& configure,
                            AVDictionary** options) {
    const AVCodec* codec = avcodec_find_encoder_by_name(choice.name);
    if (!codec) codec = avcodec_find_encoder(choice.fallback);
    if (!codec) {
      Fail(std::string("no encoder for ") + avcodec_get_name(choice.fallback),
           AVERROR_ENCODER_NOT_FOUND);
      return nullptr;
    }
    AVCodecContext* context = avcodec_alloc_context3(codec);
    *stream = avformat_new_stream(file, nullptr);
    if (!context || !*stream) {
      avcodec_free_context(&context);
      Fail("out of memory", AVERROR(ENOMEM));
      return nullptr;
    }
    configure(context, codec);
    // Such containers keep the codec's headers once, in the stream's parameters, instead of in the
    // packets. The encoder must know before it opens.
    if (file->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int code = avcodec_open2(context, codec, options);
    // Only after opening, since the encoder fills in its headers and frame size then.
    if (code >= 0) code = avcodec_parameters_from_context((*stream)->codecpar, context);
    if (code < 0) {
      avcodec_free_context(&context);
      Fail(std::string("cannot start the encoder ") + codec->name, code);
      return nullptr;
    }
    (*stream)->time_base = context->time_base;
    return context;
  }

  // Writes out what the encoder has ready; false on a failure.
  bool Drain(AVCodecContext* codec, AVStream* stream) {
    // EAGAIN means the encoder wants more input, EOF that a flush has given its last packet; both
    // are a normal end of the loop.
    for (;;) {
      int code = avcodec_receive_packet(codec, packet);
      if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
      if (code < 0) return Fail("cannot encode", code);
      // A picture lasts until the next; the last one, a frame.
      if (packet->duration == 0) packet->duration = 1;
      // The muxer may have changed the stream's time base when the header was written. Picture 90
      // at 1/60 s becomes 1500 where the file counts milliseconds.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // This takes over the packet's data and leaves the packet blank, ready for the next turn. It
      // may hold packets back to put sound and pictures in order of time.
      code = av_interleaved_write_frame(file, packet);
      if (code < 0) return Fail("cannot write", code);
    }
  }

  // A null frame starts the encoder's flush. Draining after every send leaves room for the next
  // one, so EAGAIN is not expected from avcodec_send_frame.
  bool Encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    if (!error.empty()) return false;
    const int code = avcodec_send_frame(codec, frame);
    if (code < 0) return Fail("cannot encode", code);
    return Drain(codec, stream);
  }

  // The one sound frame is reused, and the encoder may still hold its last contents, hence the
  // call to make it writable. The count must not exceed the size Create allocated, the encoder's
  // frame_size.
  void SendSoundFrame(const float* samples, int count) {
    if (!error.empty()) return;
    int code = av_frame_make_writable(sound);
    if (code < 0) {
      Fail("out of memory", code);
      return;
    }
    sound->nb_samples = count;
    // Mono: planar and packed samples lie alike.
    if (soundCodec->sample_fmt == AV_SAMPLE_FMT_S16 ||
        soundCodec->sample_fmt == AV_SAMPLE_FMT_S16P) {
      auto* out = reinterpret_cast<std::int16_t*>(sound->data[0]);
      // The clamp keeps the cast within 16 bits: 1.5 becomes 32767, and 0.5 becomes 16383, the
      // fraction cut off.
      for (int i = 0; i < count; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
    } else {
      std::copy(samples, samples + count, reinterpret_cast<float*>(sound->data[0]));
    }
    sound->pts = soundSent;
    soundSent += count;
    Encode(soundCodec, soundStream, sound);
  }
};

class FfmpegEncoder final : public VideoEncoder {
 public:
  explicit FfmpegEncoder(std::unique_ptr<Streams> streams) : streams_(std::move(streams)) {}
  YuvPlanes Picture() override;
  void SendPicture(std::int64_t index) override;
  void SendSound(const float* samples, int count) override;
  std::string Failure() const override { return streams_->error; }
  bool Finish(std::string* why) override;

 private:
  std::unique_ptr<Streams> streams_;
};

// The encoders open before the file does, because the header needs their parameters and a missing
// encoder should be found before anything is written. Any early return frees what was made so far
// through s.
std::unique_ptr<VideoEncoder> Create(const VideoFormat& format, std::string* why) {
  av_log_set_level(AV_LOG_ERROR);
  auto s = std::make_unique<Streams>();
  const bool mp4 = format.container == VideoContainer::Mp4;
  int code =
      avformat_alloc_output_context2(&s->file, nullptr, mp4 ? "mp4" : "webm", format.path.c_str());
  if (code < 0 || !s->file) {
    *why = "cannot make a video file: " + AvError(code);
    return nullptr;
  }
  AVDictionary* options = nullptr;
  SetPictureOptions(format.container, &options);
  s->pictureCodec = s->OpenCodec(
      mp4 ? CodecChoice{"libx264", AV_CODEC_ID_H264} : CodecChoice{"libvpx-vp9", AV_CODEC_ID_VP9},
      &s->pictureStream,
      [&](AVCodecContext* context, const AVCodec*) { ConfigurePicture(format, context); },
      &options);
  av_dict_free(&options);
  // Sound is tried only once the picture's encoder is open, so the one test of soundCodec below
  // covers both, and error holds whichever reason came first.
  if (s->pictureCodec)
    s->soundCodec = s->OpenCodec(
        mp4 ? CodecChoice{"aac", AV_CODEC_ID_AAC} : CodecChoice{"libopus", AV_CODEC_ID_OPUS},
        &s->soundStream,
        [&](AVCodecContext* context, const AVCodec* codec) {
          ConfigureSound(format, context, codec);
        },
        nullptr);
  if (!s->soundCodec) {
    *why = s->error;
    return nullptr;
  }

  s->picture = av_frame_alloc();
  s->sound = av_frame_alloc();
  s->packet = av_packet_alloc();
  if (!s->picture || !s->sound || !s->packet) {
    *why = "out of memory";
    return nullptr;
  }
  // av_frame_get_buffer sizes its memory from these fields, so they must all be set before it is
  // called.
  s->picture->format = s->pictureCodec->pix_fmt;
  s->picture->width = s->pictureCodec->width;
  s->picture->height = s->pictureCodec->height;
  s->sound->format = s->soundCodec->sample_fmt;
  s->sound->sample_rate = s->soundCodec->sample_rate;
  s->sound->nb_samples = s->soundCodec->frame_size;
  code = av_channel_layout_copy(&s->sound->ch_layout, &s->soundCodec->ch_layout);
  if (code >= 0) code = av_frame_get_buffer(s->picture, 0);
  if (code >= 0) code = av_frame_get_buffer(s->sound, 0);
  if (code < 0) {
    *why = "out of memory";
    return nullptr;
  }
  // Black: Y at its floor, the colour differences at their middle.
  for (int plane = 0; plane < 3; ++plane)
    std::fill_n(s->picture->data[plane],
                static_cast<std::size_t>(s->picture->linesize[plane]) *
                    static_cast<std::size_t>(plane == 0 ? format.height : format.height / 2),
                plane == 0 ? 16 : 128);

  code = avio_open(&s->file->pb, format.path.c_str(), AVIO_FLAG_WRITE);
  if (code < 0) {
    *why = "cannot create the file: " + AvError(code);
    return nullptr;
  }
  s->fileOpen = true;
  AVDictionary* muxing = nullptr;
  // The index at the front, so that a browser plays the file as it loads.
  if (mp4) av_dict_set(&muxing, "movflags", "+faststart", 0);
  code = avformat_write_header(s->file, &muxing);
  av_dict_free(&muxing);
  if (code < 0) {
    *why = "cannot write the file: " + AvError(code);
    return nullptr;
  }
  s->headerWritten = true;
  return std::make_unique<FfmpegEncoder>(std::move(s));
}

// The planes are good only until the picture is sent: the next call may move the frame to other
// memory. A failure is kept in error, and SendPicture then sends nothing.
YuvPlanes FfmpegEncoder::Picture() {
  AVFrame* frame = streams_->picture;
  // The encoder may still hold the last picture: a copy to draw on then.
  const int code = av_frame_make_writable(frame);
  if (code < 0) streams_->Fail("out of memory", code);
  return YuvPlanes{{frame->data[0], frame->data[1], frame->data[2]},
                   {frame->linesize[0], frame->linesize[1], frame->linesize[2]}};
}

// Indexes must rise but may skip, which holds the earlier picture longer. Without a call to
// Picture before it, the last picture goes out again.
void FfmpegEncoder::SendPicture(std::int64_t index) {
  streams_->picture->pts = index;
  streams_->Encode(streams_->pictureCodec, streams_->pictureStream, streams_->picture);
}

// Encoders take sound in frames of a fixed size, so the rest waits for the next call. With frames
// of 1024, 4800 samples make four frames and leave 704. After a failure the samples are still used
// up, so the store does not grow.
void FfmpegEncoder::SendSound(const float* samples, int count) {
  Streams& s = *streams_;
  const int frameSize = s.soundCodec->frame_size > 0 ? s.soundCodec->frame_size : 960;
  s.pendingSound.insert(s.pendingSound.end(), samples, samples + count);
  std::size_t used = 0;
  while (s.pendingSound.size() - used >= static_cast<std::size_t>(frameSize)) {
    s.SendSoundFrame(s.pendingSound.data() + used, frameSize);
    used += static_cast<std::size_t>(frameSize);
  }
  s.pendingSound.erase(s.pendingSound.begin(),
                       s.pendingSound.begin() + static_cast<std::ptrdiff_t>(used));
}

// The order matters: the left-over sound goes in first, then both encoders are flushed, and only
// then is the trailer written, after which no packet may follow. To be called once, as a flushed
// encoder takes no more frames.
bool FfmpegEncoder::Finish(std::string* why) {
  Streams& s = *streams_;
  if (!s.pendingSound.empty()) {
    // The last frame of sound filled out with silence where it must be whole.
    const bool whole = !(s.soundCodec->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    if (whole)
      s.pendingSound.resize(static_cast<std::size_t>(std::max(s.soundCodec->frame_size, 1)), 0.0f);
    s.SendSoundFrame(s.pendingSound.data(), static_cast<int>(s.pendingSound.size()));
    s.pendingSound.clear();
  }
  s.Encode(s.pictureCodec, s.pictureStream, nullptr);
  s.Encode(s.soundCodec, s.soundStream, nullptr);
  if (s.error.empty()) {
    const int code = av_write_trailer(s.file);
    if (code < 0) s.Fail("cannot write", code);
  }
  // Closed here and not left to the destructor, because the last buffered bytes may fail to reach
  // the disk only now, and that must still be reported. Clearing fileOpen keeps the destructor
  // from closing again.
  if (s.error.empty() && s.fileOpen) {
    const int code = avio_closep(&s.file->pb);
    s.fileOpen = false;
    if (code < 0) s.Fail("cannot write", code);
  }
  if (!s.error.empty()) *why = s.error;
  return s.error.empty();
}

}  // namespace

#define FLONKARD_EXPORT extern "C" __attribute__((visibility("default")))

FLONKARD_EXPORT const char* flonkard_video_module_build() {
  return VideoModuleBuildId;
}

// A plain pointer crosses the C-named entry; CreateVideoEncoder takes ownership of it again. Null
// comes with the reason in *why.
FLONKARD_EXPORT VideoEncoder* flonkard_video_module_create(const VideoFormat& format,
                                                           std::string* why) {
  return Create(format, why).release();
}
