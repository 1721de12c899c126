#include "platform/web/page_picture.h"

#include <array>

#include "core/machine.h"
#include "platform/machine/ega_palette.h"
#include "platform/web/page.h"

namespace {

// 0xRRGGBB as the canvas's bytes R, G, B, A in a little-endian word.
constexpr std::uint32_t CanvasColour(std::uint32_t rgb) {
  return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

}  // namespace

bool PagePicture::ShowIfChanged() {
  if (!source_) return false;
  const std::uint64_t version = source_->Version();
  if (shownOnce_ && version == shownVersion_) return false;
  static constexpr auto Colours = [] {
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = CanvasColour(EgaPalette[i]);
    return colours;
  }();
  const std::uint8_t* pixels = source_->Pixels();
  rgba_.resize(ScreenWidth * ScreenHeight);
  for (std::size_t i = 0; i < rgba_.size(); ++i) rgba_[i] = Colours[pixels[i] & 15];
  PageShowPicture(rgba_.data());
  shownVersion_ = version;
  shownOnce_ = true;
  return true;
}
