// The share links' compression: what it packs unpacks to the same bytes,
// by its own reader and by zlib's, it reads what zlib packs, and a stream
// cut short, changed, or unpacking to more than allowed is refused.
#include "edit/deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "support/scratch.h"

namespace {

std::string Shipped(const char* name) {
  return ReadWholeFile(std::string(FLONKARD_DATA_DIR) + "/" + name);
}

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xffU);
  return bytes;
}

// Text of few letters, with long repeats far apart: matches of every
// length, and distances up to the window's end and past it.
std::string Repetitive(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes;
  while (bytes.size() < size) {
    if (bytes.size() > 300 && random() % 3 == 0) {
      const std::size_t from = random() % bytes.size();
      const std::size_t length = 3 + random() % 300;
      for (std::size_t i = 0; i < length; ++i) bytes += bytes[from + i];
    } else {
      bytes += "# \r\n"[random() % 4];
    }
  }
  bytes.resize(size);
  return bytes;
}

struct Sample {
  const char* what;
  std::string bytes;
};

std::vector<Sample> Samples() {
  return {
      {"nothing", ""},
      {"one byte", "#"},
      {"every byte once",
       [] {
         std::string all;
         for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
         return all;
       }()},
      {"a long run of one byte", std::string(100'000, ' ')},
      {"the shipped settings", Shipped("flonkard.ini")},
      {"the shipped figures", Shipped("figures.dat")},
      {"the shipped boards", Shipped("board.dat")},
      {"the shipped high scores", Shipped("highscor.dat")},
      {"random bytes over a stored block's size", RandomBytes(70'000, 1)},
      {"repeats across more than the window", Repetitive(200'000, 2)},
  };
}

std::string ZlibInflate(const std::string& stream, std::size_t size) {
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
  std::string out(size + 1, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&z, Z_FINISH);
  EXPECT_EQ(result, Z_STREAM_END);
  EXPECT_EQ(z.avail_in, 0U) << "zlib left bytes of the stream unread";
  out.resize(z.total_out);
  inflateEnd(&z);
  return out;
}

std::string ZlibDeflate(const std::string& bytes, int level, int strategy) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy), Z_OK);
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

TEST(Deflate, WhatItPacksUnpacksToTheSameBytesByItsReaderAndByZlibs) {
  for (const Sample& sample : Samples()) {
    SCOPED_TRACE(sample.what);
    const std::string stream = Deflate(sample.bytes);
    std::string back;
    EXPECT_EQ(Inflate(stream, sample.bytes.size(), &back), Inflated::Whole);
    EXPECT_EQ(back, sample.bytes);
    EXPECT_EQ(ZlibInflate(stream, sample.bytes.size()), sample.bytes);
  }
}

TEST(Deflate, PacksTheGamesFilesSmall) {
  // The boards are rows of two characters: a fifth of their size is
  // already a poor packing; stored blocks would be larger than the file.
  const std::string boards = Shipped("board.dat");
  EXPECT_LT(Deflate(boards).size(), boards.size() / 5);
  const std::string random = RandomBytes(1000, 3);
  EXPECT_LE(Deflate(random).size(), random.size() + 5);
}

TEST(Deflate, ReadsWhatZlibPacksAtEveryLevelAndStrategy) {
  const struct {
    int level;
    int strategy;
  } ways[] = {{0, Z_DEFAULT_STRATEGY}, {1, Z_DEFAULT_STRATEGY},
              {9, Z_DEFAULT_STRATEGY}, {6, Z_FIXED},
              {6, Z_HUFFMAN_ONLY},     {6, Z_RLE}};
  for (const Sample& sample : Samples()) {
    for (const auto& way : ways) {
      SCOPED_TRACE(std::string(sample.what) + ", level " + std::to_string(way.level) +
                   ", strategy " + std::to_string(way.strategy));
      std::string back;
      EXPECT_EQ(
          Inflate(ZlibDeflate(sample.bytes, way.level, way.strategy), sample.bytes.size(), &back),
          Inflated::Whole);
      EXPECT_EQ(back, sample.bytes);
    }
  }
}

TEST(Inflate, RefusesAStreamCutShortAnywhereOrWithBytesAfterIt) {
  for (const char* name : {"board.dat", "figures.dat"}) {
    SCOPED_TRACE(name);
    const std::string bytes = Shipped(name);
    const std::string stream = Deflate(bytes);
    std::string out;
    for (std::size_t cut = 0; cut < stream.size(); ++cut)
      ASSERT_EQ(Inflate(stream.substr(0, cut), bytes.size(), &out), Inflated::Damaged)
          << "cut to " << cut << " of " << stream.size() << " bytes";
    EXPECT_EQ(Inflate(stream + '\0', bytes.size(), &out), Inflated::Damaged);
  }
}

TEST(Inflate, UnpacksNoMoreThanItIsAllowed) {
  const std::string zeros(1 << 20, '\0');
  const std::string stored(70'000, 'x');
  for (const std::string* bytes : {&zeros, &stored}) {
    for (const std::string& stream :
         {Deflate(*bytes), ZlibDeflate(*bytes, 0, Z_DEFAULT_STRATEGY)}) {
      std::string out;
      EXPECT_EQ(Inflate(stream, bytes->size() - 1, &out), Inflated::TooLarge);
      EXPECT_LE(out.size(), bytes->size() - 1);
      EXPECT_EQ(Inflate(stream, bytes->size(), &out), Inflated::Whole);
    }
  }
}

// Streams made by hand, each breaking one rule of the format.
TEST(Inflate, RefusesStreamsThatBreakTheFormat) {
  const struct {
    const char* what;
    std::string stream;
  } cases[] = {
      {"nothing at all", ""},
      {"a block of the fourth kind, which there is not", std::string("\x07", 1)},
      {"a stored block whose length and its complement disagree", std::string("\x01\x03\x00\xfc\xfe"
                                                                              "abc",
                                                                              8)},
      {"a stored block shorter than it says", std::string("\x01\x05\x00\xfa\xff"
                                                          "abc",
                                                          8)},
      // Fixed codes: the length code 257 (3 bytes) at distance 1 with no
      // byte before it.
      {"a match reaching before the start", std::string("\x03\x02\x00", 3)},
      {"a last block that never comes (a first block, then nothing)",
       std::string("\x00\x00\x00\xff\xff", 5)},
      // A dynamic block whose code lengths' own code gives eleven codes of
      // one bit: more codes than one bit has.
      {"a code with more codes than its lengths allow",
       std::string("\x05\xe0\x92\x24\x49\x92\x00", 7)},
  };
  for (const auto& test : cases) {
    std::string out;
    EXPECT_EQ(Inflate(test.stream, 1000, &out), Inflated::Damaged) << test.what;
  }
}

}  // namespace
