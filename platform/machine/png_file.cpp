#include "platform/machine/png_file.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/machine.h"
#include "platform/machine/ega_palette.h"

namespace {

void AppendData(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// The whole picture as PNG bytes, in memory: what is written is then either
// all of it or nothing. physX:physY is the pixels' shape for a pHYs chunk;
// 0:0 writes none.
bool EncodePng(const std::uint8_t* pixels, int width, int height, int physX, int physY,
               std::string* bytes, std::string* why) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    if (why) *why = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    if (why) *why = "cannot make the PNG data";
    return false;
  }
  png_set_write_fn(png, bytes, &AppendData, &NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i].red = static_cast<png_byte>(EgaPalette[i] >> 16);
    palette[i].green = static_cast<png_byte>(EgaPalette[i] >> 8);
    palette[i].blue = static_cast<png_byte>(EgaPalette[i]);
  }
  png_set_PLTE(png, info, palette, 16);
  if (physX > 0)
    png_set_pHYs(png, info, static_cast<png_uint_32>(physX), static_cast<png_uint_32>(physY),
                 PNG_RESOLUTION_UNKNOWN);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(pixels + static_cast<std::size_t>(y) *
                                                          static_cast<std::size_t>(width)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// A picture goes to a file as a whole (a new file renamed over the name),
// so one that cannot be written completely leaves nothing; a device or a
// pipe named as the picture (/dev/stdout) is written as it is.
bool WritePng(const std::string& path, const std::uint8_t* pixels, int width, int height, int physX,
              int physY, std::string* why) {
  std::string bytes;
  if (!EncodePng(pixels, width, height, physX, physY, &bytes, why)) return false;
  struct stat status;
  if (stat(path.c_str(), &status) != 0 || (!S_ISCHR(status.st_mode) && !S_ISFIFO(status.st_mode)))
    return ReplaceFileAtomically(path, bytes, why);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    if (why) *why = std::strerror(errno);
    return false;
  }
  const bool put = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int putError = errno;
  const bool closed = std::fclose(file) == 0;
  if (put && closed) return true;
  if (why) *why = std::strerror(put ? errno : putError);
  return false;
}

}  // namespace

bool WriteScreenPng(const std::string& path, const std::uint8_t* pixels, bool displayAspect,
                    std::string* why) {
  // A pixel of the 640x350 screen on a 4:3 monitor is 35/48 as wide as it is tall.
  return displayAspect ? WritePng(path, pixels, ScreenWidth, ScreenHeight, 48, 35, why)
                       : WritePng(path, pixels, ScreenWidth, ScreenHeight, 0, 0, why);
}

bool WriteIndexedPng(const std::string& path, const std::uint8_t* pixels, int width, int height,
                     std::string* why) {
  return WritePng(path, pixels, width, height, 0, 0, why);
}
