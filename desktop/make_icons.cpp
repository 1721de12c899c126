// Writes the game's icons as PNG files for installing: 16 and 32 pixels as
// drawn, the larger sizes those drawings with every pixel a block.
// Usage: make_icons FOLDER (writes FOLDER/NxN/flonkard.png)
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/host/icon_art.h"

namespace {

bool WriteRgbaPng(const std::string& path, const IconArt& art) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  const auto size = static_cast<png_uint_32>(art.size);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(std::size_t{size} * 4);
  for (std::size_t y = 0; y < size; ++y) {
    for (std::size_t x = 0; x < size; ++x) {
      const std::uint32_t argb = art.argb[y * size + x];
      row[x * 4] = static_cast<png_byte>(argb >> 16);
      row[x * 4 + 1] = static_cast<png_byte>(argb >> 8);
      row[x * 4 + 2] = static_cast<png_byte>(argb);
      row[x * 4 + 3] = static_cast<png_byte>(argb >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons FOLDER\n");
    return 2;
  }
  const IconArt icons[] = {SmallIcon(),
                           LargeIcon(),
                           Enlarged(SmallIcon(), 3),
                           Enlarged(LargeIcon(), 2),
                           Enlarged(LargeIcon(), 4),
                           Enlarged(LargeIcon(), 8)};
  for (const IconArt& icon : icons) {
    const std::string size = std::to_string(icon.size) + "x" + std::to_string(icon.size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / size;
    std::filesystem::create_directories(folder);
    if (!WriteRgbaPng((folder / "flonkard.png").string(), icon)) {
      std::fprintf(stderr, "make_icons: cannot write %s\n",
                   (folder / "flonkard.png").string().c_str());
      return 1;
    }
  }
  return 0;
}
