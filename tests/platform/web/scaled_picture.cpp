// The window's pictures of a screen, as the browser tests compare the
// page's with them: reads 640x350 colour indices from standard input and
// writes the "sharp" picture at a size as R G B bytes, row by row, or the
// 1400x1050 screenshot's colour indices.
// Usage: scaled_picture WIDTH HEIGHT < INDICES
//        scaled_picture monitor < INDICES
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/machine.h"
#include "platform/host/picture_scaler.h"
#include "platform/host/screenshot_file.h"

int main(int argc, char** argv) {
  const bool monitor = argc == 2 && std::string_view(argv[1]) == "monitor";
  const int width = argc == 3 ? std::atoi(argv[1]) : 0;
  const int height = argc == 3 ? std::atoi(argv[2]) : 0;
  if (!monitor && (width <= 0 || height <= 0)) {
    std::fprintf(stderr, "usage: scaled_picture WIDTH HEIGHT < INDICES | monitor < INDICES\n");
    return 2;
  }
  std::vector<std::uint8_t> indices(ScreenWidth * ScreenHeight);
  if (std::fread(indices.data(), 1, indices.size(), stdin) != indices.size()) {
    std::fprintf(stderr, "scaled_picture: expected %zu colour indices\n", indices.size());
    return 1;
  }
  if (monitor) {
    const std::vector<std::uint8_t> shot = MonitorPicture(indices.data());
    return std::fwrite(shot.data(), 1, shot.size(), stdout) == shot.size() ? 0 : 1;
  }
  PictureScaler scaler;
  scaler.Configure(width, height, ScreenWidth, ScreenHeight);
  const PixelRect part = scaler.PartOf({0, 0, ScreenWidth, ScreenHeight});
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(height));
  scaler.Draw(indices.data(), part, picture.data(), width * 4);
  std::vector<std::uint8_t> rgb;
  rgb.reserve(picture.size() * 3);
  for (const std::uint32_t pixel : picture) {
    rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
    rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
    rgb.push_back(static_cast<std::uint8_t>(pixel));
  }
  return std::fwrite(rgb.data(), 1, rgb.size(), stdout) == rgb.size() ? 0 : 1;
}
