/*
 * Decodes one video file from start to end and fills a VideoContents with its stream facts, chosen
 * pictures and first sound channel. ReadVideo opens the container and hands packets to
 * Reader::Feed, which passes decoded frames on to TakePicture or TakeSound. Reader holds
 * references to candidate frames while decoding goes on, and ConvertShown turns them into RGB once
 * both decoders have been drained. Reader::Open must succeed before Feed, because Feed uses the
 * frame and the decoders that Open sets up.
 */
#include "video_reader.h"

#include <algorithm>
#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

struct Decoder {
  AVCodecContext* codec = nullptr;
  int stream = -1;
  // Also runs when OpenDecoder failed early, since avcodec_free_context accepts a null context.
  ~Decoder() { avcodec_free_context(&codec); }
};

// On failure the comma expression stores the reason and still returns false.
bool OpenDecoder(AVFormatContext* file, AVMediaType type, Decoder* decoder, std::string* why) {
  decoder->stream = av_find_best_stream(file, type, -1, -1, nullptr, 0);
  if (decoder->stream < 0) return *why = "no stream of that kind", false;
  const AVCodecParameters* parameters = file->streams[decoder->stream]->codecpar;
  const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
  if (!codec) return *why = "no decoder", false;
  decoder->codec = avcodec_alloc_context3(codec);
  if (avcodec_parameters_to_context(decoder->codec, parameters) < 0 ||
      avcodec_open2(decoder->codec, codec, nullptr) < 0)
    return *why = "cannot open the decoder", false;
  return true;
}

// With a time base of 1/1000, pts 1450 gives 1.45.
double Seconds(std::int64_t pts, AVRational base) {
  return static_cast<double>(pts) * base.num / base.den;
}

class Reader {
 public:
  Reader(AVFormatContext* file, const std::vector<std::int64_t>& moments, VideoContents* contents)
      : file_(file), moments_(moments), contents_(contents) {
    // A moment before the first frame keeps its null entry in shown_, and so its empty picture.
    contents_->pictures.assign(moments.size(), {});
    shown_.assign(moments.size(), nullptr);
  }
  ~Reader() {
    for (AVFrame*& shown : shown_) av_frame_free(&shown);
    av_frame_free(&frame_);
  }

  // The pictures on show at the moments, as RGB.
  void ConvertShown() {
    SwsContext* scaler = nullptr;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
      const AVFrame* frame = shown_[i];
      if (!frame) continue;
      std::vector<std::uint8_t>& rgb = contents_->pictures[i];
      const std::size_t size = static_cast<std::size_t>(frame->width) * frame->height * 3;
      // Room for the converter's wide writes past the last pixel.
      rgb.resize(size + 256);
      // The context is reused while size and format stay the same and replaced otherwise, so the
      // returned pointer must be kept.
      scaler = sws_getCachedContext(
          scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
          frame->width, frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
      // As the file says it was made: the television standard's limited range.
      const int* coefficients = sws_getCoefficients(SWS_CS_ITU601);
      // The 0 marks limited-range input and the 1 full-range output; 1 << 16 is 1.0 in 16.16 fixed
      // point, leaving contrast and saturation unchanged.
      sws_setColorspaceDetails(scaler, coefficients, 0, coefficients, 1, 0, 1 << 16, 1 << 16);
      std::uint8_t* planes[1] = {rgb.data()};
      int pitches[1] = {frame->width * 3};
      sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, pitches);
      // Drops the spare 256 bytes, so that the picture holds exactly width * height * 3.
      rgb.resize(size);
    }
    sws_freeContext(scaler);
  }

  bool Open(std::string* why) {
    frame_ = av_frame_alloc();
    if (!OpenDecoder(file_, AVMEDIA_TYPE_VIDEO, &picture_, why) ||
        !OpenDecoder(file_, AVMEDIA_TYPE_AUDIO, &sound_, why))
      return false;
    contents_->pictureCodec = avcodec_get_name(picture_.codec->codec_id);
    contents_->soundCodec = avcodec_get_name(sound_.codec->codec_id);
    contents_->width = picture_.codec->width;
    contents_->height = picture_.codec->height;
    contents_->soundRateHz = sound_.codec->sample_rate;
    contents_->durationSeconds = static_cast<double>(file_->duration) / AV_TIME_BASE;
    return true;
  }

  // One packet may yield no frame or several, so the loop receives until the decoder has none to
  // give. A null packet starts draining, which brings out the frames still held back.
  bool Feed(Decoder& decoder, const AVPacket* packet) {
    if (avcodec_send_packet(decoder.codec, packet) < 0) return false;
    while (avcodec_receive_frame(decoder.codec, frame_) >= 0) {
      const AVRational base = file_->streams[decoder.stream]->time_base;
      const double at = Seconds(frame_->best_effort_timestamp, base);
      if (&decoder == &picture_) {
        TakePicture(at);
      } else {
        TakeSound(at);
      }
      av_frame_unref(frame_);
    }
    return true;
  }

  // Feed tells picture from sound by address, so callers must pass these very members, not copies.
  Decoder picture_, sound_;

 private:
  // Each frame replaces the earlier one for every moment at or after its start. With frames at 0,
  // 40 and 80 ms, moment 50 takes 0, then 40, and skips 80.
  void TakePicture(double at) {
    ++contents_->frames;
    for (std::size_t i = 0; i < moments_.size(); ++i) {
      // The small tolerance keeps a frame starting exactly at the moment from being lost to
      // floating-point rounding.
      if (at * 1000 > static_cast<double>(moments_[i]) + 1e-6) continue;
      if (!shown_[i]) shown_[i] = av_frame_alloc();
      // av_frame_ref needs an empty destination, so the previous reference is dropped first.
      av_frame_unref(shown_[i]);
      av_frame_ref(shown_[i], frame_);
    }
  }

  // Samples are placed by timestamp, not appended, so gaps stay silent. At 48000 Hz a frame at
  // 0.02 s starts at index 960; samples before time 0 are dropped.
  void TakeSound(double at) {
    const int rate = sound_.codec->sample_rate;
    const std::int64_t first = std::llround(at * rate);
    std::vector<float>& out = contents_->sound;
    for (int i = 0; i < frame_->nb_samples; ++i) {
      const std::int64_t place = first + i;
      if (place < 0) continue;
      if (static_cast<std::size_t>(place) >= out.size()) out.resize(place + 1, 0.0f);
      out[place] = Sample(i);
    }
  }

  // Planar formats keep the first channel alone in data[0], while interleaved ones need a step of
  // channels. 16-bit values are divided by 32768, so 16384 becomes 0.5; other formats read as
  // silence.
  float Sample(int i) const {
    const int channels = frame_->ch_layout.nb_channels;
    switch (frame_->format) {
      case AV_SAMPLE_FMT_FLTP:
        return reinterpret_cast<const float*>(frame_->data[0])[i];
      case AV_SAMPLE_FMT_FLT:
        return reinterpret_cast<const float*>(frame_->data[0])[i * channels];
      case AV_SAMPLE_FMT_S16P:
        return reinterpret_cast<const std::int16_t*>(frame_->data[0])[i] / 32768.0f;
      case AV_SAMPLE_FMT_S16:
        return reinterpret_cast<const std::int16_t*>(frame_->data[0])[i * channels] / 32768.0f;
      default:
        return 0;
    }
  }

  AVFormatContext* file_;
  // Held by reference, so the caller's vector must outlive the Reader.
  const std::vector<std::int64_t>& moments_;
  VideoContents* contents_;
  AVFrame* frame_ = nullptr;
  std::vector<AVFrame*> shown_;  // for each moment, the frame on show then
};

}  // namespace

bool ReadVideo(const std::string& path, const std::vector<std::int64_t>& momentsMs,
               VideoContents* contents, std::string* why) {
  av_log_set_level(AV_LOG_ERROR);
  AVFormatContext* file = nullptr;
  if (avformat_open_input(&file, path.c_str(), nullptr, nullptr) < 0)
    return *why = "cannot open " + path, false;
  // Declared before reader, so the file is closed only after reader's destructor has run.
  std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> closer(&file,
                                                                        avformat_close_input);
  if (avformat_find_stream_info(file, nullptr) < 0) return *why = "no stream information", false;
  Reader reader(file, momentsMs, contents);
  if (!reader.Open(why)) return false;
  AVPacket* packet = av_packet_alloc();
  bool fine = true;
  while (fine && av_read_frame(file, packet) >= 0) {
    if (packet->stream_index == reader.picture_.stream) {
      const AVRational base = file->streams[packet->stream_index]->time_base;
      // Packets come in decoding order, where a later packet may be shown earlier, hence the
      // maximum.
      contents->pictureEndSeconds =
          std::max(contents->pictureEndSeconds, Seconds(packet->pts + packet->duration, base));
      fine = reader.Feed(reader.picture_, packet);
    }
    if (packet->stream_index == reader.sound_.stream) fine = reader.Feed(reader.sound_, packet);
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  // Without this draining, the last frames would be missing from the pictures and the sound.
  if (fine) fine = reader.Feed(reader.picture_, nullptr) && reader.Feed(reader.sound_, nullptr);
  if (!fine) *why = "cannot decode " + path;
  // Converting only now costs one conversion per moment instead of one per candidate frame.
  if (fine) reader.ConvertShown();
  return fine;
}
