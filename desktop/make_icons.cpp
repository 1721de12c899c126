// Writes the game's icons as PNG files for installing: 16 and 32 pixels as
// drawn, the larger sizes those drawings with every pixel a block; and,
// when named, all of them in one Windows icon file (PNG images in an ICO).
// With --web, the icons a browser installs the page with instead: 192 and
// 512 pixels, and a maskable 512 whose drawing keeps inside the circle a
// phone may cut it to, on the game's black.
// Usage: make_icons FOLDER [ICO] (writes FOLDER/NxN/flonkard.png)
//        make_icons --web FOLDER (writes FOLDER/flonkard-192.png,
//        flonkard-512.png and flonkard-maskable.png)
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

void PutLittleEndian(std::string* out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// An ICO file: a header, one entry for each image (its size, 0 for 256,
// and where its bytes are), then the PNG files' bytes as they are.
bool WriteIco(const std::string& path, const std::vector<std::pair<int, std::string>>& pngs) {
  std::string ico;
  PutLittleEndian(&ico, 0, 2);
  PutLittleEndian(&ico, 1, 2);  // an icon
  PutLittleEndian(&ico, static_cast<std::uint32_t>(pngs.size()), 2);
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pngs.size());
  for (const auto& [size, bytes] : pngs) {
    PutLittleEndian(&ico, static_cast<std::uint32_t>(size % 256), 1);
    PutLittleEndian(&ico, static_cast<std::uint32_t>(size % 256), 1);
    PutLittleEndian(&ico, 0, 2);   // no palette
    PutLittleEndian(&ico, 1, 2);   // planes
    PutLittleEndian(&ico, 32, 2);  // bits a pixel
    PutLittleEndian(&ico, static_cast<std::uint32_t>(bytes.size()), 4);
    PutLittleEndian(&ico, offset, 4);
    offset += static_cast<std::uint32_t>(bytes.size());
  }
  for (const auto& image : pngs) ico += image.second;
  std::ofstream out(path, std::ios::binary);
  out << ico;
  return static_cast<bool>(out.flush());
}

// art in the middle of a size x size square of the game's black: its
// corners too stay within the middle 80% circle that a mask may keep.
IconArt OnBlack(const IconArt& art, int size) {
  const auto side = static_cast<std::size_t>(size);
  const auto drawn = static_cast<std::size_t>(art.size);
  const std::size_t at = (side - drawn) / 2;
  IconArt framed{size, std::vector<std::uint32_t>(side * side, 0xFF000000u)};
  for (std::size_t y = 0; y < drawn; ++y) {
    for (std::size_t x = 0; x < drawn; ++x) {
      const std::uint32_t argb = art.argb[y * drawn + x];
      if (argb >> 24 != 0) framed.argb[(y + at) * side + x + at] = argb;
    }
  }
  return framed;
}

int WriteWebIcons(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const std::pair<const char*, IconArt> icons[] = {
      {"flonkard-192.png", Enlarged(LargeIcon(), 6)},
      {"flonkard-512.png", Enlarged(LargeIcon(), 16)},
      {"flonkard-maskable.png", OnBlack(Enlarged(LargeIcon(), 9), 512)}};
  for (const auto& [name, art] : icons) {
    if (!WriteRgbaPng((folder / name).string(), art)) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", (folder / name).string().c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--web") return WriteWebIcons(argv[2]);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make_icons FOLDER [ICO] | make_icons --web FOLDER\n");
    return 2;
  }
  std::vector<std::pair<int, std::string>> pngs;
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
    std::ifstream written(folder / "flonkard.png", std::ios::binary);
    pngs.emplace_back(icon.size, std::string(std::istreambuf_iterator<char>(written), {}));
  }
  if (argc == 3 && !WriteIco(argv[2], pngs)) {
    std::fprintf(stderr, "make_icons: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
