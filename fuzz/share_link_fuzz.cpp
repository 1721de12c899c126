// Share links and their compression: whatever text a link holds, reading
// it refuses or gives a data set whose own link reads back the same; a
// stream unpacks to no more than it is allowed, and what is packed unpacks
// to the bytes packed.
#include <string>

#include "edit/deflate.h"
#include "edit/share_link.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FreshMachine(1);
  const std::string input(reinterpret_cast<const char*>(data), size);

  SharedData shared;
  SharedNames names;
  std::string why;
  if (ReadDataLink(input, &shared, &names, &why)) {
    SharedData again;
    Require(ReadDataLink(DataLinkText(shared), &again, &names, &why), "a link read is made again");
    Require(again.Ini == shared.Ini && again.Figures == shared.Figures &&
                again.Boards == shared.Boards && again.Recording == shared.Recording,
            "a link made again gives the same files");
  } else {
    Require(!why.empty() && IsOneCleanLine(why), "a refusal says why on one clean line");
  }

  constexpr std::size_t Most = 1 << 16;
  std::string out;
  const Inflated inflated = Inflate(input, Most, &out);
  Require(out.size() <= Most, "a stream unpacks to no more than allowed");
  if (inflated == Inflated::Whole) {
    std::string back;
    Require(Inflate(Deflate(out), out.size(), &back) == Inflated::Whole && back == out,
            "what a stream gave packs and unpacks again");
  }

  std::string back;
  Require(Inflate(Deflate(input), input.size(), &back) == Inflated::Whole && back == input,
          "the input packed unpacks to itself");
  return 0;
}
