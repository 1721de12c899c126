// What a screenshot holds, for the window tests: its size, palette and
// pHYs chunk, and whether its pixels are another PNG's, colour index for
// colour index. Usage: png_check A.png [B.png]
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// rows holds the bytes as libpng delivers them with no conversion asked for, so below 8 bits a
// byte packs several pixels: two at depth 4.
struct Picture {
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
  std::vector<png_color> palette;
  bool hasPhys = false;
  png_uint_32 physX = 0, physY = 0;
  int physUnit = 0;
  std::vector<std::vector<png_byte>> rows;
};

bool Read(const char* path, Picture* picture) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, so this must be set before the first reading call.
  // The picture may then be partly filled, and only the return value tells.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  picture->width = png_get_image_width(png, info);
  picture->height = png_get_image_height(png, info);
  picture->bitDepth = png_get_bit_depth(png, info);
  picture->colourType = png_get_color_type(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  // Copied, because colours points into memory that goes with info below.
  if (png_get_PLTE(png, info, &colours, &count)) picture->palette.assign(colours, colours + count);
  picture->hasPhys =
      png_get_pHYs(png, info, &picture->physX, &picture->physY, &picture->physUnit) != 0;
  // Rows are sized by libpng's own byte count, which is what png_read_row writes.
  picture->rows.assign(picture->height, std::vector<png_byte>(png_get_rowbytes(png, info)));
  for (auto& row : picture->rows) png_read_row(png, row.data(), nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return true;
}

void Describe(const Picture& p) {
  std::printf("%ux%u depth=%d type=%s palette=%zu", p.width, p.height, p.bitDepth,
              p.colourType == PNG_COLOR_TYPE_PALETTE ? "indexed" : "other", p.palette.size());
  if (p.hasPhys) std::printf(" phys=%u:%u unit=%d", p.physX, p.physY, p.physUnit);
  std::printf("\n");
}

}  // namespace

// Exits with 0 for a description or a match, 1 for a difference, and 2 for wrong usage or an
// unreadable file.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: png_check A.png [B.png]\n");
    return 2;
  }
  Picture a, b;
  if (!Read(argv[1], &a)) return std::fprintf(stderr, "cannot read %s\n", argv[1]), 2;
  Describe(a);
  if (argc == 2) return 0;
  if (!Read(argv[2], &b)) return std::fprintf(stderr, "cannot read %s\n", argv[2]), 2;
  // Equal shapes give both pictures the same rows and row lengths, which the pixel loop relies on.
  // pHYs is printed but not compared.
  if (a.width != b.width || a.height != b.height || a.bitDepth != b.bitDepth ||
      a.colourType != b.colourType) {
    std::printf("different shapes\n");
    return 1;
  }
  // Runs to the end of the longer palette, so a missing entry counts as a difference: 16 entries
  // against 17 differ at entry 16.
  for (std::size_t i = 0; i < a.palette.size() || i < b.palette.size(); ++i) {
    if (i >= a.palette.size() || i >= b.palette.size() || a.palette[i].red != b.palette[i].red ||
        a.palette[i].green != b.palette[i].green || a.palette[i].blue != b.palette[i].blue) {
      std::printf("different palettes at entry %zu\n", i);
      return 1;
    }
  }
  // Indices are compared, not colours, and they mean the same in both pictures because the
  // palettes have just matched.
  for (png_uint_32 y = 0; y < a.height; ++y) {
    for (std::size_t x = 0; x < a.rows[y].size(); ++x) {
      if (a.rows[y][x] != b.rows[y][x]) {
        std::printf("different pixels first at %zu,%u: %d and %d\n", x, y, a.rows[y][x],
                    b.rows[y][x]);
        return 1;
      }
    }
  }
  std::printf("same pixels and palette\n");
  return 0;
}
