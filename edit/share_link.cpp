/*
 * Packs data files and a recording into one piece of address-safe text, and takes such text apart
 * again. Going out, DataLinkText joins the parts behind their lengths, takes the checksum,
 * deflates the whole and spells it in the alphabet. Coming in, ReadDataLink undoes those steps in
 * reverse, refusing at the first that fails, then holds the files in memory and lets the data
 * check judge them. SharedDataHere gathers the files from disk. Both readers work through the
 * game's global settings, and write *data after everything else has passed.
 */
#include "edit/share_link.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/shown_text.h"
#include "core/state.h"
#include "edit/deflate.h"
#include "files/data_check.h"
#include "files/ini_file.h"
#include "files/text_file.h"

// The text: the version, '.', then in the address's own alphabet (letters,
// digits, '-' and '_', six bits each) the packed bytes: how many bytes
// they unpack to, their CRC-32, and the deflate stream. Unpacked, each
// part is its length and its bytes: the initialisation file, the figures,
// the boards, the recording.

namespace {

constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view SharedIniName = DefaultIniFile;

// The table, built on the first call, holds what eight single-bit steps make of each byte value,
// so the loop below can take a byte at a time. Starting from all ones makes leading zero bytes
// change the result; empty input gives 0.
std::uint32_t Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1U) ? 0xedb88320U ^ (c >> 1U) : c >> 1U;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xffffffffU;
  for (char c : bytes) crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xffU] ^ (crc >> 8U);
  return crc ^ 0xffffffffU;
}

// Seven bits go in each byte, lowest first, and a set top bit says that more follow: 300 becomes
// 0xac 0x02. The do-while is what gives 0 its one byte.
void PutNumber(std::uint64_t value, std::string* out) {
  do {
    const auto low = static_cast<unsigned char>(value & 0x7fU);
    value >>= 7U;
    *out += static_cast<char>(value != 0 ? (low | 0x80U) : low);
  } while (value != 0);
}

// A number as PutNumber writes it, at most 2^56 - 1.
std::optional<std::uint64_t> TakeNumber(std::string_view bytes, std::size_t* at) {
  std::uint64_t value = 0;
  // Eight bytes of seven bits are the most it takes, so the shift stays below 64 and a number that
  // has not ended by then is refused. *at has moved past the bytes read even on failure.
  for (int shift = 0; shift < 56; shift += 7) {
    if (*at >= bytes.size()) return std::nullopt;
    const auto byte = static_cast<unsigned char>(bytes[(*at)++]);
    value |= static_cast<std::uint64_t>(byte & 0x7fU) << static_cast<unsigned>(shift);
    if ((byte & 0x80U) == 0) return value;
  }
  return std::nullopt;
}

}  // namespace

std::string AddressText(std::string_view bytes) {
  std::string text;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : bytes) {
    buffer = (buffer << 8U) | static_cast<unsigned char>(c);
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      text += Alphabet[(buffer >> static_cast<unsigned>(bits)) & 63U];
    }
  }
  // Two or four bits can be left over; they go to the top of a last character, with zeros below.
  // The single byte 0xff gives 63 and then 3 << 4 = 48, so "_w".
  if (bits > 0) text += Alphabet[(buffer << static_cast<unsigned>(6 - bits)) & 63U];
  return text;
}

// "_w" gives back 0xff and leaves four zero bits; "_x" leaves a one among them and is refused, so
// no two texts give the same bytes. A lone character leaves six bits, too few for a byte, and is
// refused as well. Empty text is valid and gives no bytes.
std::optional<std::string> BytesOfAddressText(std::string_view text) {
  std::string bytes;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    const std::size_t digit = Alphabet.find(c);
    if (digit == std::string_view::npos) return std::nullopt;
    buffer = (buffer << 6U) | static_cast<std::uint32_t>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((buffer >> static_cast<unsigned>(bits)) & 0xffU);
    }
  }
  // What is left over is the last character's padding: fewer than eight
  // bits, all of them zero.
  if (bits >= 6 || (buffer & ((1U << static_cast<unsigned>(bits)) - 1)) != 0) return std::nullopt;
  return bytes;
}

namespace {

bool Unpacked(std::string_view bytes, SharedData* data) {
  std::string* parts[] = {&data->Ini, &data->Figures, &data->Boards, &data->Recording};
  std::size_t at = 0;
  for (std::string* part : parts) {
    const std::optional<std::uint64_t> length = TakeNumber(bytes, &at);
    // Compared with what is left rather than added to at, so a huge length cannot overflow. The
    // order of parts must be the one DataLinkText writes.
    if (!length || *length > bytes.size() - at) return false;
    const auto size = static_cast<std::size_t>(*length);
    part->assign(bytes.substr(at, size));
    at += size;
  }
  return at == bytes.size();
}

// A name the game opens beside the initialisation file, never elsewhere.
bool PlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letter && c != '_' && c != '.' && c != '-') return false;
  }
  return name[0] != '.' && name[0] != '-';
}

// Settings are compared and held by this cut name, so two that differ only beyond OpenNameLength
// count as the same file.
std::string Opened(const std::string& name) {
  return name.substr(0, OpenNameLength);
}

// The check's first line that says the game cannot start or stops.
std::string Verdict(const std::vector<std::string>& lines) {
  // This matches the check's own wording, so a change to either phrase there must be made here
  // too. An empty result means that no line had them.
  for (const std::string& line : lines)
    if (line.find("the game cannot start") != std::string::npos ||
        line.find("the game stops") != std::string::npos)
      return line;
  return {};
}

}  // namespace

std::string DataLinkText(const SharedData& data) {
  std::string packed;
  for (const std::string* part : {&data.Ini, &data.Figures, &data.Boards, &data.Recording}) {
    PutNumber(part->size(), &packed);
    packed += *part;
  }
  std::string bytes;
  // The unpacked size stands outside the deflate stream because the reader needs it as a limit
  // before it unpacks.
  PutNumber(packed.size(), &bytes);
  const std::uint32_t crc = Crc32(packed);
  // Lowest byte first, as ReadDataLink puts it together: 0x12345678 goes out as 78 56 34 12.
  for (unsigned shift = 0; shift < 32; shift += 8)
    bytes += static_cast<char>((crc >> shift) & 0xffU);
  bytes += Deflate(packed);
  return std::to_string(DataLinkVersion) + "." + AddressText(bytes);
}

bool ReadDataLink(std::string_view text, SharedData* data, SharedNames* names, std::string* why) {
  const auto refuse = [why](std::string reason) {
    *why = std::move(reason);
    return false;
  };
  const std::size_t dot = text.find('.');
  int version = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + std::min(dot, text.size()), version);
  // The test for a missing dot comes first, since the pointer sum after it needs a real position.
  // Comparing end with the dot refuses "1x.", where the number stops early.
  if (dot == std::string_view::npos || error != std::errc() || end != text.data() + dot ||
      dot == 0 || text[0] == '-' || text[0] == '+')
    return refuse("the share link is damaged: it does not start with its version");
  if (version != DataLinkVersion)
    return refuse("the share link is of version " + std::string(text.substr(0, dot)) +
                  ", and this game reads links of version " + std::to_string(DataLinkVersion) +
                  " only: ask for a link made by this version of the game");
  const std::optional<std::string> bytes = BytesOfAddressText(text.substr(dot + 1));
  if (!bytes) return refuse("the share link is damaged: it has characters no share link has");
  std::size_t at = 0;
  const std::optional<std::uint64_t> size = TakeNumber(*bytes, &at);
  if (!size || bytes->size() < at + 4) return refuse("the share link is damaged: it is cut short");
  // This must come before Inflate, which takes the claimed size as its limit; it also means the
  // cast to size_t there loses nothing.
  if (*size > MostSharedBytes)
    return refuse("the share link is damaged: it would unpack to more than " +
                  std::to_string(MostSharedBytes >> 20U) + " MiB");
  std::uint32_t crc = 0;
  for (unsigned shift = 0; shift < 32; shift += 8)
    crc |= static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[at++])) << shift;
  std::string packed;
  switch (Inflate(std::string_view(*bytes).substr(at), static_cast<std::size_t>(*size), &packed)) {
    case Inflated::Whole:
      break;
    case Inflated::TooLarge:
      return refuse("the share link is damaged: it unpacks to more than it says");
    case Inflated::Damaged:
      return refuse(
          "the share link is damaged: its data cannot be unpacked (cut short or changed)");
  }
  // A stream may unpack whole and still be shorter than the link says, so the size is compared as
  // well as the checksum.
  if (packed.size() != *size || Crc32(packed) != crc)
    return refuse("the share link is damaged: what it unpacks to is not what was shared");
  SharedData read;
  if (!Unpacked(packed, &read)) return refuse("the share link is damaged: its files do not read");
  for (const std::string* file : {&read.Ini, &read.Figures, &read.Boards})
    if (file->size() > MaxFileBytes)
      return refuse("the share link's files are larger than the game reads (" +
                    std::string(MaxFileSize) + " each)");

  // The files as the game will read them, from memory: the names they are
  // opened by, and whether the game starts on them.
  ReleaseHeldFiles();
  // The initialisation file is held and read first because the other names come from its settings.
  // A refusal from here on leaves those settings changed.
  HoldFile(SharedIniName, read.Ini);
  ReadIniSettings("");
  const SharedNames given{Opened(FiguresFileName), Opened(BoardFileName),
                          Opened(HighScoreFileName)};
  for (const std::string* name : {&given.Figures, &given.Boards, &given.HighScores})
    if (!PlainName(*name) || *name == SharedIniName) {
      ReleaseHeldFiles();
      return refuse("the share link's settings name a file that is not beside them (" +
                    ShownText(*name) + "): the link is not opened");
    }
  // Files are held by name, so each needs its own. When figures and boards differ, the clash must
  // involve the high scores, which is why the message then shows that name.
  if (given.Figures == given.Boards || given.Figures == given.HighScores ||
      given.Boards == given.HighScores) {
    ReleaseHeldFiles();
    return refuse("the share link's settings name one file for two of the game's files (" +
                  ShownText(given.Figures == given.Boards ? given.Figures : given.HighScores) +
                  "): the link is not opened");
  }
  HoldFile(given.Figures, read.Figures);
  HoldFile(given.Boards, read.Boards);
  HoldFile(given.HighScores, "");
  const std::string verdict = Verdict(CheckDataFiles(""));
  // Released before the verdict is looked at, so that refusal and success alike leave nothing
  // held.
  ReleaseHeldFiles();
  if (!verdict.empty()) return refuse("the share link's data does not play: " + verdict);
  *data = std::move(read);
  *names = given;
  return true;
}

bool SharedDataHere(std::string_view iniArgument, SharedData* data, std::string* why) {
  ReadIniSettings(iniArgument);
  SharedData here;
  const auto read = [why](const std::string& name, std::string* bytes, bool mayBeMissing) {
    const std::string opened = Opened(name);
    switch (ReadDataFile(opened, bytes, why)) {
      case FileRead::Read:
        return true;
      case FileRead::Missing:
        if (mayBeMissing) return true;
        *why = ShownText(opened) + " is missing";
        return false;
      case FileRead::NotRegular:
        *why = ShownText(opened) + " is not a regular file";
        return false;
      case FileRead::Refused:
        *why = ShownText(opened) + " cannot be read: " + *why;
        return false;
    }
    return false;
  };
  // ReadDataLink puts names to the same test, so a name it would refuse for its form is caught
  // before a link is made.
  for (const std::string* name : {&FiguresFileName, &BoardFileName, &HighScoreFileName})
    if (!PlainName(Opened(*name))) {
      *why = "the settings name " + ShownText(Opened(*name)) +
             ", which is not beside them: a share link carries only the files beside its settings";
      return false;
    }
  // The high-score file is named but not read. Recording stays empty here, and the move below
  // replaces whatever recording the caller had in *data.
  if (!read(IniFileName, &here.Ini, true) || !read(FiguresFileName, &here.Figures, false) ||
      !read(BoardFileName, &here.Boards, false))
    return false;
  *data = std::move(here);
  return true;
}
