// --video as a player sees the file: the pictures at chosen moments against
// headless shots of the same moments scaled as the window scales them, the
// dots' tones where the trace has them, and the streams a browser plays.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "platform/host/picture_fit.h"
#include "platform/host/picture_scaler.h"
#include "platform/machine/ega_palette.h"
#include "platform/video/progress_bar.h"
#include "run_program.h"
#include "video_reader.h"

namespace {

namespace fs = std::filesystem;

const fs::path RecordedGame = fs::path(FLONKARD_SOURCE_DIR) / "tests/rules/game";

// How close a frame comes to the shot scaled, in dB over the RGB pixels.
// The colour planes at half the size lose most of it: alone they give
// 36.7 to 36.9 dB on the board at 1400x1050 and 34.1 at 960x720 (the
// EGA pixels are 2 or 3 pixels wide, so their edges share colour
// samples); the encoders lose up to half a dB more.
constexpr double LeastPsnr = 33;

// A 640x350 shot's colour indices, from its colours.
std::vector<std::uint8_t> ReadShot(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> indices;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    const std::uint32_t colour = (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
    indices.push_back(static_cast<std::uint8_t>(
        std::find(std::begin(EgaPalette), std::end(EgaPalette), colour) - EgaPalette));
  }
  return indices;
}

// The shot as the video should show it at width x height: the window's
// sharp 4:3 picture, centred on black.
std::vector<std::uint8_t> ScaledShot(const std::vector<std::uint8_t>& indices, int width,
                                     int height) {
  const PictureFit fit = FitPicture(width, height);
  PictureScaler scaler;
  scaler.Configure(fit.width, fit.height, 640, 350);
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(width) * height, 0);
  const PixelRect part = scaler.PartOf({0, 0, 640, 350});
  scaler.Draw(indices.data(), part, frame.data() + fit.y * width + fit.x, width * 4);
  std::vector<std::uint8_t> rgb;
  for (std::uint32_t pixel : frame)
    for (int shift : {16, 8, 0}) rgb.push_back(static_cast<std::uint8_t>(pixel >> shift));
  return rgb;
}

double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return 0;
  double squares = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const double d = static_cast<double>(a[i]) - b[i];
    squares += d * d;
  }
  const double mean = squares / static_cast<double>(a.size());
  return mean == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mean);
}

// The amplitude of the sound's hz component from fromMs to toMs (Goertzel).
double Amplitude(const VideoContents& video, double hz, double fromMs, double toMs) {
  const auto first = static_cast<std::size_t>(fromMs * video.soundRateHz / 1000);
  const auto last = static_cast<std::size_t>(toMs * video.soundRateHz / 1000);
  if (last > video.sound.size() || first >= last) return -1;
  const double w = 2 * std::numbers::pi * hz / video.soundRateHz;
  double re = 0, im = 0;
  for (std::size_t i = first; i < last; ++i) {
    re += video.sound[i] * std::cos(w * static_cast<double>(i));
    im += video.sound[i] * std::sin(w * static_cast<double>(i));
  }
  return 2 * std::hypot(re, im) / static_cast<double>(last - first);
}

struct TraceTone {
  std::int64_t ms;
  int hz, lengthMs;
};

std::vector<TraceTone> Tones(const std::string& trace) {
  std::vector<TraceTone> tones;
  for (const std::string& line : Lines(trace)) {
    std::istringstream in(line);
    TraceTone tone{};
    std::string word;
    if (in >> tone.ms >> word >> tone.hz >> tone.lengthMs && word == "tone") tones.push_back(tone);
  }
  return tones;
}

class RecordedGameVideo : public ::testing::Test {
 protected:
  RecordedGameVideo() : scratch_("video") {
    scratch_.CopyIn(RecordedGame, {"flonkard.ini", "board.dat", "figures.dat"});
  }

  // Makes the video with shots at the moments, and reads it back.
  // fromMs is where the video starts in the game (--video-from).
  VideoContents Make(const std::string& name, std::vector<std::string> extra,
                     const std::vector<std::int64_t>& moments, std::int64_t fromMs = 0) {
    std::vector<std::string> args = {
        "--video", name, "--keys", (RecordedGame / "game.keys").string(), "--trace", "trace.txt"};
    for (std::int64_t ms : moments) {
      args.push_back("--shot");
      args.push_back(std::to_string(ms) + ":shot-" + std::to_string(ms) + ".png");
    }
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("flonkard.ini");
    run_ = scratch_.Run(args);
    VideoContents video;
    std::string why;
    std::vector<std::int64_t> inVideo(moments.size());
    std::transform(moments.begin(), moments.end(), inVideo.begin(),
                   [fromMs](std::int64_t ms) { return ms - fromMs; });
    EXPECT_TRUE(ReadVideo(scratch_.Path(name), inVideo, &video, &why)) << why;
    return video;
  }

  // Each moment's picture is its shot's, and nearer to it than to the
  // other moments' shots that differ: no frame is early or late.
  void ExpectShots(const VideoContents& video, const std::vector<std::int64_t>& moments) {
    std::vector<std::vector<std::uint8_t>> shots;
    for (std::int64_t ms : moments) {
      const std::vector<std::uint8_t> shot =
          ReadShot(scratch_.Path("shot-" + std::to_string(ms) + ".png"));
      ASSERT_EQ(shot.size(), 640u * 350u) << ms;
      shots.push_back(ScaledShot(shot, video.width, video.height));
    }
    for (std::size_t i = 0; i < moments.size(); ++i) {
      const double psnr = Psnr(video.pictures[i], shots[i]);
      EXPECT_GE(psnr, LeastPsnr) << "at " << moments[i] << " ms";
      RecordProperty("psnr_at_" + std::to_string(moments[i]), std::to_string(psnr));
      for (std::size_t j = 0; j < moments.size(); ++j)
        if (shots[j] != shots[i]) {
          EXPECT_GT(psnr, Psnr(video.pictures[i], shots[j]))
              << "the picture at " << moments[i] << " ms is more like " << moments[j];
        }
    }
  }

  Scratch scratch_;
  RunResult run_{};
};

// The game's moments on show: the help page, the board being played, the
// last dots going, the end of the game, the question waiting for minutes.
const std::vector<std::int64_t> Moments = {300, 700, 1000, 1450, 1600, 2000, 250000};

TEST_F(RecordedGameVideo, Mp4ShowsTheShotsAndPlaysTheDots) {
  const VideoContents video = Make("game.mp4", {}, Moments);
  EXPECT_EQ(run_.exitCode, 0) << run_.stdErr;
  // The game is the one recorded, trace for trace.
  EXPECT_EQ(scratch_.Read("trace.txt"), ReadWholeFile((RecordedGame / "game.trace").string()));
  // Making a video is watching: the high-score file the game would write is not.
  EXPECT_FALSE(fs::exists(scratch_.Path("highscor.dat")));
  EXPECT_EQ(video.pictureCodec, "h264");
  EXPECT_EQ(video.soundCodec, "aac");
  EXPECT_EQ(video.width, 1400);
  EXPECT_EQ(video.height, 1050);
  // Until the answer at 300000 ms, and one frame of the last picture: the
  // picture track as long as the file, its last picture lasting to the end.
  EXPECT_NEAR(video.durationSeconds, 300.0, 0.1);
  EXPECT_NEAR(video.pictureEndSeconds, video.durationSeconds, 0.05);
  ExpectShots(video, Moments);

  const std::vector<TraceTone> tones = Tones(scratch_.Read("trace.txt"));
  int dots = 0;
  for (const TraceTone& tone : tones) {
    if (tone.hz != 300) continue;
    ++dots;
    const double ms = static_cast<double>(tone.ms);
    EXPECT_GT(Amplitude(video, 300, ms + 3, ms + tone.lengthMs - 3), 0.1) << "at " << tone.ms;
    // The tone is the dot's, not any sound: its neighbour's pitch is far weaker.
    EXPECT_LT(Amplitude(video, 500, ms + 3, ms + tone.lengthMs - 3),
              Amplitude(video, 300, ms + 3, ms + tone.lengthMs - 3) / 4)
        << "at " << tone.ms;
  }
  EXPECT_GE(dots, 10);
  // Silent before the first tone and while the question waits.
  EXPECT_LT(Amplitude(video, 300, 100, 650), 0.005);
  EXPECT_LT(Amplitude(video, 300, 10000, 20000), 0.005);
  // A tone at its own pitch: the 500 Hz one at 804 ms.
  EXPECT_GT(Amplitude(video, 500, 807, 831), 4 * Amplitude(video, 300, 807, 831));
}

TEST_F(RecordedGameVideo, WebmAtAnotherSizeLetterboxesTheFourToThreePicture) {
  const std::vector<std::int64_t> moments = {700, 1450, 2000};
  const VideoContents video =
      Make("game.webm", {"--video-size", "1280x720", "--until", "2500"}, moments);
  // Made whole up to the --until asked for: a success.
  EXPECT_EQ(run_.exitCode, 0) << run_.stdErr;
  EXPECT_EQ(video.pictureCodec, "vp9");
  EXPECT_EQ(video.soundCodec, "opus");
  EXPECT_EQ(video.width, 1280);
  EXPECT_EQ(video.height, 720);
  EXPECT_NEAR(video.durationSeconds, 2.5, 0.05);
  EXPECT_NEAR(video.pictureEndSeconds, video.durationSeconds, 0.05);
  ExpectShots(video, moments);
  EXPECT_GT(Amplitude(video, 300, 703, 718), 0.1);
}

TEST_F(RecordedGameVideo, APartOfTheGameStartsAtItsMoment) {
  const std::vector<std::int64_t> moments = {1000, 1450, 1600};
  const VideoContents video =
      Make("part.mp4", {"--video-from", "1000", "--until", "2000"}, moments, 1000);
  EXPECT_EQ(run_.exitCode, 0) << run_.stdErr;
  EXPECT_NEAR(video.durationSeconds, 1.0, 0.05);
  ExpectShots(video, moments);
  // The dot eaten at 1150 ms of the game is heard 150 ms into the video.
  EXPECT_GT(Amplitude(video, 300, 153, 168), 0.1);
  EXPECT_LT(Amplitude(video, 300, 10, 90), 0.005);
}

TEST(VideoCommandLine, BadRequestsStopBeforeAnyFile) {
  Scratch s("video-cmdline");
  s.Write("k.keys", "0 ESC\n");
  struct Case {
    std::vector<std::string> args;
    std::string mention;
  } cases[] = {
      {{"--video", "a.avi", "--keys", "k.keys"}, "--video"},
      {{"--video", "a.mp4", "--video-size", "641x480"}, "--video-size"},
      {{"--video", "a.mp4", "--video-size", "8x8"}, "--video-size"},
      {{"--video", "a.mp4", "--video-size", "3842x2880"}, "--video-size"},
      {{"--video", "a.mp4", "--video-size", "3840x2882"}, "--video-size"},
      {{"--video-size", "640x480", "--headless"}, "--video-size: only with --video"},
      {{"--video-from", "500", "--headless"}, "--video-from: only with --video"},
      {{"--video", "a.mp4", "--video-from", "-5"}, "--video-from"},
      {{"--video", "a.mp4", "--replay", "k.keys"}, "--replay"},
      {{"--video", "no/such/folder/a.mp4", "--keys", "k.keys"}, "no/such/folder/a.mp4"},
      // The part must start before the run stops: --until, or 10 minutes
      // after the last key.
      {{"--video", "a.mp4", "--keys", "k.keys", "--until", "1000", "--video-from", "1000"},
       "--video-from: 1000 ms is not before the run's stop at 1000 ms"},
      {{"--video", "a.mp4", "--keys", "k.keys", "--video-from", "600000"},
       "--video-from: 600000 ms is not before the run's stop at 600000 ms"},
      {{"--video", "a.mp4", "--video-from", "9223372036854775807"}, "--video-from"},
      {{"--video", "fifo.mp4", "--keys", "k.keys"}, "fifo.mp4: not a regular file"},
  };
  ASSERT_EQ(mkfifo(s.Path("fifo.mp4").c_str(), 0600), 0);
  for (const Case& c : cases) {
    RunResult r = s.Run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.mention;
    EXPECT_EQ(Lines(r.stdErr).size(), 1u) << r.stdErr;
    EXPECT_NE(r.stdErr.find(c.mention), std::string::npos) << r.stdErr;
    EXPECT_FALSE(fs::exists(s.Path("a.mp4"))) << c.mention;
  }
}

// The program loads its encoder from modules/ beside it: a copy of the
// program without it says so and makes no video, plays as before, and
// with the module beside it makes the video.
TEST(VideoModule, ACopyOfTheProgramFindsItsModuleOrSaysSo) {
  Scratch s("video-module");
  s.CopyIn(RecordedGame, {"flonkard.ini", "board.dat", "figures.dat", "game.keys"});
  const fs::path copy = fs::absolute(s.Path("bin/flonkard"));
  fs::create_directories(copy.parent_path());
  fs::copy_file(FLONKARD_BINARY, copy);
  const std::vector<std::string> video = {"--video", "a.mp4", "--keys",      "game.keys",
                                          "--until", "1000",  "flonkard.ini"};
  enum class Module { None, NotALibrary, Built };
  struct Case {
    Module module;  // what lies in modules/ beside the copy
    int exitCode;
    const char* mention;  // what the one line says, or null for a video
  } cases[] = {
      {Module::None, 2, "a.mp4: this build makes no videos: its video module (video-encoder.so)"},
      {Module::NotALibrary, 2, "a.mp4: the video module does not load: "},
      {Module::Built, 0, nullptr},
  };
  for (const Case& c : cases) {
    const fs::path module = s.Path("bin/modules/video-encoder.so");
    fs::remove_all(module.parent_path());
    if (c.module != Module::None) fs::create_directories(module.parent_path());
    if (c.module == Module::NotALibrary) s.Write("bin/modules/video-encoder.so", "not a library");
    if (c.module == Module::Built) fs::copy_file(FLONKARD_VIDEO_MODULE, module);
    fs::remove(s.Path("a.mp4"));
    const RunResult r = s.RunCopy(copy, video);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.stdErr;
    if (c.mention) {
      EXPECT_EQ(Lines(r.stdErr).size(), 1u) << r.stdErr;
      EXPECT_NE(r.stdErr.find(c.mention), std::string::npos) << r.stdErr;
      EXPECT_FALSE(fs::exists(s.Path("a.mp4")));
    } else {
      VideoContents contents;
      std::string why;
      EXPECT_TRUE(ReadVideo(s.Path("a.mp4"), {500}, &contents, &why)) << why;
    }
  }
  // Without it, a headless run plays the game as the program with it does.
  fs::remove_all(s.Path("bin/modules"));
  const std::vector<std::string> headless = {"--headless", "--keys",    "game.keys",
                                             "--trace",    "trace.txt", "flonkard.ini"};
  ASSERT_EQ(s.RunCopy(copy, headless).exitCode, 0);
  const std::string withoutModule = s.Read("trace.txt");
  ASSERT_EQ(s.Run(headless).exitCode, 0);
  EXPECT_EQ(withoutModule, s.Read("trace.txt"));
  EXPECT_FALSE(withoutModule.empty());
}

TEST(VideoProgress, TheLineShowsTimeAndShare) {
  EXPECT_EQ(ProgressLine(0, 300000, 10), "video 0:00 of 5:00 [          ] 0%");
  EXPECT_EQ(ProgressLine(83000, 300000, 10), "video 1:23 of 5:00 [##        ] 27%");
  EXPECT_EQ(ProgressLine(300000, 300000, 10), "video 5:00 of 5:00 [##########] 100%");
  // Past the expected end, or with none known, the time alone.
  EXPECT_EQ(ProgressLine(301000, 300000, 10), "video 5:01");
  EXPECT_EQ(ProgressLine(61000, 0, 10), "video 1:01");
}

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The program with these arguments, as the shell runs it.
std::string GameCommand(const std::vector<std::string>& args) {
  std::string command = Quote(FLONKARD_BINARY);
  for (const std::string& arg : args) command += " " + Quote(arg);
  return command;
}

// A video takes its name only once whole: a run that ends before the
// video's start, a full disk (here a file-size limit) or a SIGTERM in the
// middle leaves the file that was there as it was, and nothing beside it.
TEST(VideoFiles, AVideoIsWholeOrNothing) {
  Scratch s("video-whole");
  s.CopyIn(RecordedGame, {"flonkard.ini", "board.dat", "figures.dat"});
  s.Write("highscor.dat", "0\r\n");
  const std::string keys = (RecordedGame / "game.keys").string();
  const std::string day = "0 ESC\n86400000 5\n";  // a day of video: never done in a test's time
  s.Write("day.keys", day);
  const std::string game =
      GameCommand({"--video", "game.mp4", "--keys", "day.keys", "flonkard.ini"});
  const std::string tooLarge = "flonkard: cannot write " +
                               fs::absolute(s.Dir() / "game.mp4").string() + ": File too large\n";
  struct Case {
    const char* what;
    std::string command;  // the shell's, in the scratch folder
    int code;
    std::string says;
    bool alone = false;  // nothing else is said (no stop at the run's end)
  } cases[] = {
      {"the run ends before the start",
       GameCommand(
           {"--video", "game.mp4", "--keys", keys, "--video-from", "310000", "flonkard.ini"}),
       1, "game.mp4: the run ended at 300000 ms, before the video's start"},
      {"a full disk",
       "trap '' XFSZ; ulimit -f 100; " +
           GameCommand({"--video", "game.mp4", "--keys", keys, "--until", "5000", "flonkard.ini"}),
       1, tooLarge},
      // Said when it happens: the rest of a day's video is never encoded
      // (the time limit only ends the test sooner should it be).
      {"a disk full in the middle of a long video",
       "trap '' XFSZ; ulimit -f 100; timeout 120 " + game, 1, tooLarge, true},
      // Stopped once the video is under way: its temporary has its header.
      {"SIGTERM",
       game + " & p=$!; until [ -s .game.mp4.* ] 2>/dev/null; do :; done; " +
           "kill -TERM $p; wait $p",
       128 + SIGTERM, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.Write("game.mp4", "the old video");
    const int status = std::system(("cd " + Quote(s.Dir().string()) + " && { " + c.command +
                                    "; } </dev/null >stdout.txt 2>stderr.txt")
                                       .c_str());
    EXPECT_EQ(WEXITSTATUS(status), c.code);
    const std::string said = s.Read("stderr.txt");
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    // Said once.
    if (!c.says.empty()) {
      EXPECT_EQ(said.find(c.says), said.rfind(c.says)) << said;
    }
    if (c.alone) {
      EXPECT_EQ(said, c.says);
    }
    EXPECT_EQ(s.Read("game.mp4"), "the old video");
    for (const auto& entry : fs::directory_iterator(s.Dir()))
      EXPECT_NE(entry.path().filename().string().rfind(".game.mp4.", 0), 0u) << entry.path();
  }
}

}  // namespace
