/*
 * Turns bytes into a raw deflate stream and back. For writing, the input is split once into
 * literals and matches; that one token list is coded with the fixed and with made-to-measure
 * codes, and the smaller result competes with plain stored blocks. For reading, blocks are decoded
 * one after another straight into the output string, which also serves as the history that matches
 * copy from. Both directions share the base and extra-bit tables and number canonical codes alike,
 * so a change to one side needs the same change on the other.
 */
#include "edit/deflate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <queue>
#include <vector>

namespace {

// The format's tables: the lengths and distances each code stands for,
// and how many extra bits follow it.
constexpr std::array<int, 29> LengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                            15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                            67, 83, 99, 115, 131, 163, 195, 227, 258};
// The extra bits are added to the base. A length of 14 takes index 9, whose base is 13, with 1 in
// its single extra bit. Length 258 has index 28 to itself, with no extra bits.
constexpr std::array<int, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order the code lengths' own code lengths come in.
constexpr std::array<int, 19> LengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                             11, 4,  12, 3, 13, 2, 14, 1, 15};

// Sizes the per-length count tables, so a code length above this would index past them.
constexpr int MaxBits = 15;
constexpr int LiteralCodes = 286;
constexpr int DistanceCodes = 30;
constexpr int EndOfBlock = 256;
constexpr int Window = 32768;
constexpr int MinMatch = 3;
constexpr int MaxMatch = 258;

// All 288 symbols get a length although 286 and 287 stand for nothing: the last two fill up the
// eight-bit codes, and leaving them out would make the code incomplete. Codes refuses them when
// read.
std::vector<int> FixedLiteralLengths() {
  std::vector<int> lengths(288);
  for (std::size_t i = 0; i < lengths.size(); ++i)
    lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
  return lengths;
}

// ---- Reading ----

class BitReader {
 public:
  explicit BitReader(std::string_view bytes) : bytes_(bytes) {}

  // The next count bits, the first one lowest; false past the end.
  bool Bits(int count, std::uint32_t* value) {
    // Gathered apart and stored only at the end, so a failed read leaves the caller's value alone,
    // though the bits before the end are used up. A count of 0 gives 0 even at the end of the
    // stream, which codes without extra bits rely on.
    std::uint32_t got = 0;
    for (int i = 0; i < count; ++i) {
      if (at_ >= bytes_.size()) return false;
      const auto byte = static_cast<unsigned char>(bytes_[at_]);
      got |= static_cast<std::uint32_t>((byte >> bit_) & 1U) << i;
      if (++bit_ == 8) {
        bit_ = 0;
        ++at_;
      }
    }
    *value = got;
    return true;
  }

  // Drops what is left of a byte already begun; on a byte boundary it skips nothing.
  void ToByte() {
    if (bit_ != 0) {
      bit_ = 0;
      ++at_;
    }
  }
  // Takes a whole byte without looking at bit_, so ToByte has to come first.
  bool Byte(unsigned char* byte) {
    if (at_ >= bytes_.size()) return false;
    *byte = static_cast<unsigned char>(bytes_[at_++]);
    return true;
  }
  // Nothing but the last byte's unused bits is left.
  bool AtEnd() const { return at_ == bytes_.size() || (at_ + 1 == bytes_.size() && bit_ != 0); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  int bit_ = 0;
};

// A code read bit by bit, its symbols in the canonical order: how many
// codes each length has, and the symbols by code.
struct Decoder {
  // Entry 0 counts the symbols without a code; Decode starts at length 1 and passes it over.
  std::array<int, MaxBits + 1> count{};
  std::vector<int> symbols;
};

// False when the lengths ask for more codes than there are (an incomplete
// code is read; a code that is never made is a damaged stream).
bool MakeDecoder(const std::vector<int>& lengths, Decoder* decoder) {
  decoder->count.fill(0);
  for (int length : lengths) decoder->count[static_cast<std::size_t>(length)]++;
  // The codes still free at the current length: each further bit doubles them and the symbols of
  // that length use some up. Lengths 1, 2, 2 give 1, then 0, a full code; lengths 1, 1, 1 give -1
  // and are refused.
  int left = 1;
  for (int bits = 1; bits <= MaxBits; ++bits) {
    left = left * 2 - decoder->count[static_cast<std::size_t>(bits)];
    if (left < 0) return false;
  }
  // Where each length's symbols begin once sorted by length and then by symbol. Lengths 2, 1, 2
  // give offsets 0 for length 1 and 1 for length 2, so symbols becomes 1, 0, 2. Both the order and
  // the ties must match the numbering in CodesOf.
  std::array<int, MaxBits + 2> offset{};
  for (int bits = 1; bits <= MaxBits; ++bits)
    offset[static_cast<std::size_t>(bits) + 1] =
        offset[static_cast<std::size_t>(bits)] + decoder->count[static_cast<std::size_t>(bits)];
  decoder->symbols.assign(lengths.size(), 0);
  for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
    if (lengths[symbol] != 0)
      decoder
          ->symbols[static_cast<std::size_t>(offset[static_cast<std::size_t>(lengths[symbol])]++)] =
          static_cast<int>(symbol);
  return true;
}

// The next symbol, or -1 for a code the stream cannot have.
int Decode(BitReader& in, const Decoder& decoder) {
  // At each length, first is the lowest code of that length and index the place of its symbol.
  // With symbols 1, 0, 2 from lengths 2, 1, 2, the bits 1 1 go like this: code 1 is not below
  // count 1, so index becomes 1 and first 2; then code 3 is 1 above first, which gives symbols[2],
  // symbol 2.
  int code = 0;
  int first = 0;
  int index = 0;
  for (int bits = 1; bits <= MaxBits; ++bits) {
    std::uint32_t bit = 0;
    if (!in.Bits(1, &bit)) return -1;
    code |= static_cast<int>(bit);
    const int count = decoder.count[static_cast<std::size_t>(bits)];
    // The difference cannot be negative: a code that got past the shorter length was at least
    // first + count there, and both sides are doubled alike.
    if (code - first < count)
      return decoder.symbols[static_cast<std::size_t>(index + code - first)];
    index += count;
    first = (first + count) << 1;
    code <<= 1;
  }
  return -1;
}

// Decodes one stream into the caller's string. The output never grows past most_: each way of
// adding bytes checks the room first and gives TooLarge instead.
class Inflater {
 public:
  Inflater(std::string_view stream, std::size_t most, std::string* out)
      : in_(stream), most_(most), out_(*out) {}

  Inflated Run() {
    for (;;) {
      std::uint32_t last = 0;
      std::uint32_t type = 0;
      if (!in_.Bits(1, &last) || !in_.Bits(2, &type)) return Inflated::Damaged;
      // Stays Damaged for type 3, which none of the three readers takes.
      Inflated block = Inflated::Damaged;
      if (type == 0) block = Stored();
      if (type == 1) block = Fixed();
      if (type == 2) block = Dynamic();
      if (block != Inflated::Whole) return block;
      // Only the last block may end the stream, and nothing but padding bits may follow it.
      if (last != 0) return in_.AtEnd() ? Inflated::Whole : Inflated::Damaged;
    }
  }

 private:
  Inflated Stored() {
    // The lengths and bytes of a stored block start on a byte boundary, after the three header
    // bits and their padding.
    in_.ToByte();
    unsigned char b[4];
    for (unsigned char& byte : b)
      if (!in_.Byte(&byte)) return Inflated::Damaged;
    // Two bytes, the low one first. The second word is the first with its bits flipped: length 5
    // comes as 05 00 fa ff, and 0x0005 ^ 0xfffa is 0xffff.
    const auto word = [&b](int at) {
      return static_cast<unsigned>(b[at]) | (static_cast<unsigned>(b[at + 1]) << 8U);
    };
    const unsigned length = word(0);
    if ((length ^ word(2)) != 0xffffU) return Inflated::Damaged;
    // Tested before the copy, so a block that does not fit adds nothing.
    if (out_.size() + length > most_) return Inflated::TooLarge;
    for (unsigned i = 0; i < length; ++i) {
      unsigned char byte = 0;
      if (!in_.Byte(&byte)) return Inflated::Damaged;
      out_ += static_cast<char>(byte);
    }
    return Inflated::Whole;
  }

  Inflated Fixed() {
    Decoder literals;
    Decoder distances;
    // The results need no test, as these lengths are constants. The literal code is full; the
    // distance code uses 30 of the 32 five-bit codes, and Decode answers -1 for the other two.
    MakeDecoder(FixedLiteralLengths(), &literals);
    MakeDecoder(std::vector<int>(DistanceCodes, 5), &distances);
    return Codes(literals, distances);
  }

  Inflated Dynamic() {
    std::uint32_t literalCount = 0;
    std::uint32_t distanceCount = 0;
    std::uint32_t lengthCount = 0;
    if (!in_.Bits(5, &literalCount) || !in_.Bits(5, &distanceCount) || !in_.Bits(4, &lengthCount))
      return Inflated::Damaged;
    // The counts are stored less their smallest value. Five bits reach 288 literals and 32
    // distances, hence the test below; four bits reach 19 at most, so LengthOrder is never read
    // past its end.
    literalCount += 257;
    distanceCount += 1;
    lengthCount += 4;
    if (literalCount > LiteralCodes || distanceCount > DistanceCodes) return Inflated::Damaged;
    // Lengths the stream does not send stay 0, meaning the symbol has no code.
    std::vector<int> lengthLengths(19, 0);
    for (std::uint32_t i = 0; i < lengthCount; ++i) {
      std::uint32_t bits = 0;
      if (!in_.Bits(3, &bits)) return Inflated::Damaged;
      lengthLengths[static_cast<std::size_t>(LengthOrder[i])] = static_cast<int>(bits);
    }
    Decoder lengthDecoder;
    if (!MakeDecoder(lengthLengths, &lengthDecoder)) return Inflated::Damaged;
    std::vector<int> lengths;
    // Both sets of lengths are read as one sequence, because a run may start among the literals
    // and end among the distances.
    if (!ReadLengths(lengthDecoder, literalCount + distanceCount, &lengths))
      return Inflated::Damaged;
    // Without a code for the end, the block could never finish. At least 258 lengths have been
    // read here, so the index is in range.
    if (lengths[EndOfBlock] == 0) return Inflated::Damaged;
    Decoder literals;
    Decoder distances;
    const auto split = lengths.begin() + static_cast<std::ptrdiff_t>(literalCount);
    if (!MakeDecoder(std::vector<int>(lengths.begin(), split), &literals) ||
        !MakeDecoder(std::vector<int>(split, lengths.end()), &distances))
      return Inflated::Damaged;
    return Codes(literals, distances);
  }

  // The literal and distance codes' lengths, in runs by the code lengths'
  // own code.
  bool ReadLengths(const Decoder& decoder, std::size_t count, std::vector<int>* lengths) {
    while (lengths->size() < count) {
      const int symbol = Decode(in_, decoder);
      if (symbol < 0) return false;
      // Symbols 0 to 15 are code lengths themselves; 16 to 18 are runs.
      if (symbol < 16) {
        lengths->push_back(symbol);
        continue;
      }
      // There is no earlier length to repeat at the very start.
      if (symbol == 16 && lengths->empty()) return false;
      const int repeated = symbol == 16 ? lengths->back() : 0;
      const int bits = symbol == 16 ? 2 : symbol == 17 ? 3 : 7;
      std::uint32_t times = 0;
      if (!in_.Bits(bits, &times)) return false;
      // The smallest run is added back: symbol 18 with all seven bits set gives 127 + 11 = 138
      // zeros.
      times += symbol == 18 ? 11 : 3;
      // A run may not go past the announced count; without this the distance lengths would come
      // out longer than the header says.
      if (lengths->size() + times > count) return false;
      lengths->insert(lengths->end(), times, repeated);
    }
    return true;
  }

  Inflated Codes(const Decoder& literals, const Decoder& distances) {
    for (;;) {
      int symbol = Decode(in_, literals);
      if (symbol < 0) return Inflated::Damaged;
      if (symbol < EndOfBlock) {
        // Tested only when a byte is about to be added, so output of exactly most_ bytes can still
        // reach its end-of-block code.
        if (out_.size() >= most_) return Inflated::TooLarge;
        out_ += static_cast<char>(symbol);
        continue;
      }
      if (symbol == EndOfBlock) return Inflated::Whole;
      // Symbol 257 is the first length. The fixed code can also yield 286 and 287, which become 29
      // and 30 and fall outside the table.
      symbol -= 257;
      if (symbol >= static_cast<int>(LengthBase.size())) return Inflated::Damaged;
      std::uint32_t extra = 0;
      if (!in_.Bits(LengthExtra[static_cast<std::size_t>(symbol)], &extra))
        return Inflated::Damaged;
      const std::size_t length =
          static_cast<std::size_t>(LengthBase[static_cast<std::size_t>(symbol)]) + extra;
      const int code = Decode(in_, distances);
      if (code < 0 || code >= DistanceCodes) return Inflated::Damaged;
      if (!in_.Bits(DistanceExtra[static_cast<std::size_t>(code)], &extra))
        return Inflated::Damaged;
      // Distance code 4 has base 5 and one extra bit, so it gives 5 or 6.
      const std::size_t distance =
          static_cast<std::size_t>(DistanceBase[static_cast<std::size_t>(code)]) + extra;
      // A match may reach back into earlier blocks but not before the first byte of the output;
      // this keeps the copy's index in range.
      if (distance > out_.size()) return Inflated::Damaged;
      if (out_.size() + length > most_) return Inflated::TooLarge;
      // Byte by byte: a match may reach into what it makes itself.
      for (std::size_t i = 0; i < length; ++i) out_ += out_[out_.size() - distance];
    }
  }

  BitReader in_;
  std::size_t most_;
  std::string& out_;
};

// ---- Writing ----

class BitWriter {
 public:
  // The value's count lowest bits, lowest first.
  void Bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      // A new byte starts at zero and only when a bit needs it, so the unused high bits of the
      // last byte stay 0.
      if (bit_ == 0) bytes_ += '\0';
      if ((value >> i) & 1U) bytes_.back() = static_cast<char>(bytes_.back() | (1 << bit_));
      bit_ = (bit_ + 1) % 8;
    }
  }
  // A code of the given length, whose first bit is its highest.
  void Code(std::uint32_t code, int length) {
    // Bits writes lowest first, so a code has to go out one bit at a time from its top; that is
    // the order in which Decode rebuilds it.
    for (int i = length - 1; i >= 0; --i) Bits((code >> i) & 1U, 1);
  }
  // To be called last: the bytes are moved out, while bit_ stays where it was.
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
  int bit_ = 0;
};

// What the matcher found: a byte as it stands (distance 0), or length
// bytes as they stood distance back.
struct Token {
  // Is 1 for a literal, so adding up the lengths of the tokens walks through the input exactly.
  int length;
  int distance;
};

// The last code whose base is not above the length, which must be at least 3. Length 14 gives 9,
// as the next base is 15; 257 gives 27 with 30 left for the extra bits, while 258 gives 28.
int LengthCode(int length) {
  int code = 0;
  while (code + 1 < static_cast<int>(LengthBase.size()) &&
         LengthBase[static_cast<std::size_t>(code) + 1] <= length)
    ++code;
  return code;
}
// Works like LengthCode, for distances from 1: distance 6 gives code 4, whose base is 5 while the
// next is 7.
int DistanceCode(int distance) {
  int code = 0;
  while (code + 1 < DistanceCodes && DistanceBase[static_cast<std::size_t>(code) + 1] <= distance)
    ++code;
  return code;
}

// The longest earlier match at a place, looked for along a chain of the
// places before it with the same three bytes.
class Matcher {
 public:
  explicit Matcher(std::string_view bytes)
      : bytes_(bytes), head_(1U << HashBits, -1), previous_(bytes.size(), -1) {}

  // The place becomes one later places may match.
  void Insert(int i) {
    // The last two places have no three bytes to hash.
    if (i + MinMatch > Size()) return;
    const unsigned h = Hash(i);
    // The old head has to be linked before it is replaced, or the chain of earlier places would be
    // lost.
    previous_[static_cast<std::size_t>(i)] = head_[h];
    head_[h] = i;
  }

  // Must be asked before the place itself is inserted; otherwise it would find itself at distance
  // 0, which means a literal.
  Token Longest(int i) const {
    Token best{1, 0};
    if (i + MinMatch > Size()) return best;
    // Keeps the comparison inside the input as well as within the longest length the format has.
    const int most = std::min(MaxMatch, Size() - i);
    int chain = MaxChain;
    // The chain runs from the nearest place backwards, so the first one beyond the window ends the
    // search. MaxChain bounds the work on input that repeats the same bytes over and over.
    for (int j = head_[Hash(i)]; j >= 0 && i - j <= Window && chain-- > 0;
         j = previous_[static_cast<std::size_t>(j)]) {
      int length = 0;
      while (length < most && At(j + length) == At(i + length)) ++length;
      // Only a longer match replaces the best, so among equals the nearest stays, and a nearer one
      // never needs more extra distance bits.
      if (length > best.length) best = {length, i - j};
      if (length == most) break;
    }
    // Places with different bytes can share a hash, so a match of two bytes may turn up; the
    // format has no code for it.
    return best.length < MinMatch ? Token{1, 0} : best;
  }

  int Size() const { return static_cast<int>(bytes_.size()); }

 private:
  static constexpr int HashBits = 15;
  static constexpr int MaxChain = 512;

  unsigned At(int i) const {
    return static_cast<unsigned char>(bytes_[static_cast<std::size_t>(i)]);
  }
  unsigned Hash(int i) const {
    // Folds three bytes into 15 bits. Different triples can collide, which is why Longest compares
    // the bytes themselves.
    return ((At(i) << 10U) ^ (At(i + 1) << 5U) ^ At(i + 2)) & ((1U << HashBits) - 1);
  }

  std::string_view bytes_;
  std::vector<int> head_;
  std::vector<int> previous_;
};

// The bytes as literals and matches; a match is put off by one byte when
// the next place has a longer one.
std::vector<Token> Tokens(std::string_view bytes) {
  Matcher matcher(bytes);
  std::vector<Token> tokens;
  int i = 0;
  while (i < matcher.Size()) {
    Token match = matcher.Longest(i);
    matcher.Insert(i);
    if (match.distance != 0 && i + 1 < matcher.Size()) {
      const Token next = matcher.Longest(i + 1);
      // With 3 bytes matched here and 5 at the next place, this byte goes out as a literal and the
      // 5 are taken. The choice is made once per turn: the match at the next place is not put off
      // again.
      if (next.length > match.length) {
        tokens.push_back({1, 0});
        ++i;
        // From here on i is again a place already inserted, as the loop below expects.
        matcher.Insert(i);
        match = next;
      }
    }
    // The places inside the match are inserted too, so that later bytes can match them. It starts
    // at 1 because i itself is in already.
    for (int k = 1; k < match.length; ++k) matcher.Insert(i + k);
    tokens.push_back(match);
    i += match.length;
  }
  return tokens;
}

// Code lengths for the frequencies, none longer than limit: a Huffman code,
// made again from flatter frequencies while it is too deep. A lone symbol
// gets a partner, so that the code is whole.
std::vector<int> CodeLengths(std::vector<std::uint64_t> frequencies, int limit) {
  const std::size_t n = frequencies.size();
  std::vector<int> lengths(n, 0);
  std::vector<std::size_t> used;
  for (std::size_t s = 0; s < n; ++s)
    if (frequencies[s] != 0) used.push_back(s);
  if (used.empty()) return lengths;
  if (used.size() == 1) {
    lengths[used[0]] = 1;
    // The partner is symbol 0, or symbol 1 when the lone symbol is 0, so there must be at least
    // two symbols. Two codes of one bit leave none free.
    lengths[used[0] == 0 ? 1 : 0] = 1;
    return lengths;
  }
  for (;;) {
    struct Node {
      std::uint64_t weight;
      int index;
    };
    const auto heavier = [](const Node& a, const Node& b) {
      // Puts the lightest node on top. Equal weights go by index, so the same input always gives
      // the same lengths.
      return a.weight != b.weight ? a.weight > b.weight : a.index > b.index;
    };
    std::priority_queue<Node, std::vector<Node>, decltype(heavier)> queue(heavier);
    // Leaves take the first indices and joined nodes the ones after. The n leaves make 2n - 1
    // nodes in all, and the root keeps -1, which stops the climb that measures depth.
    std::vector<int> parent(used.size() * 2, -1);
    for (std::size_t k = 0; k < used.size(); ++k)
      queue.push({frequencies[used[k]], static_cast<int>(k)});
    int next = static_cast<int>(used.size());
    while (queue.size() > 1) {
      const Node a = queue.top();
      queue.pop();
      const Node b = queue.top();
      queue.pop();
      parent[static_cast<std::size_t>(a.index)] = next;
      parent[static_cast<std::size_t>(b.index)] = next;
      queue.push({a.weight + b.weight, next++});
    }
    int deepest = 0;
    for (std::size_t k = 0; k < used.size(); ++k) {
      int depth = 0;
      for (int p = parent[k]; p >= 0; p = parent[static_cast<std::size_t>(p)]) ++depth;
      lengths[used[k]] = depth;
      deepest = std::max(deepest, depth);
    }
    if (deepest <= limit) return lengths;
    // Rounding up keeps each used symbol above 0. Frequencies 1, 1, 2, 4 give lengths 3, 3, 2, 1;
    // halved to 1, 1, 1, 2 they give 2 for all four. At worst all reach 1, and then even 286
    // symbols are only 9 deep, so the loop ends for the limits 15 and 7.
    for (std::size_t s : used) frequencies[s] = (frequencies[s] + 1) / 2;
  }
}

// The canonical codes for the lengths.
std::vector<std::uint32_t> CodesOf(const std::vector<int>& lengths) {
  std::array<std::uint32_t, MaxBits + 2> count{};
  // Symbols without a code are left out; counted, they would shift the first code of length 1.
  for (int length : lengths)
    if (length != 0) count[static_cast<std::size_t>(length)]++;
  std::array<std::uint32_t, MaxBits + 2> next{};
  std::uint32_t code = 0;
  for (int bits = 1; bits <= MaxBits; ++bits) {
    // The first code of a length follows the last one of the length before, with a bit added.
    // Lengths 2, 1, 2 start at 0 for one bit and 2 for two, so the codes are 10, 0 and 11, just
    // what Decode undoes.
    code = (code + count[static_cast<std::size_t>(bits) - 1]) << 1U;
    next[static_cast<std::size_t>(bits)] = code;
  }
  std::vector<std::uint32_t> codes(lengths.size(), 0);
  for (std::size_t s = 0; s < lengths.size(); ++s)
    if (lengths[s] != 0) codes[s] = next[static_cast<std::size_t>(lengths[s])]++;
  return codes;
}

// The bytes must be those the tokens were made from, since literals are fetched by position. Each
// symbol used needs a length above 0, as Code writes nothing for a length of 0; CountCodes picks
// symbols in the same way to ensure this.
void WriteTokens(BitWriter& out, std::string_view bytes, const std::vector<Token>& tokens,
                 const std::vector<int>& literalLengths, const std::vector<int>& distanceLengths) {
  const std::vector<std::uint32_t> literals = CodesOf(literalLengths);
  const std::vector<std::uint32_t> distances = CodesOf(distanceLengths);
  std::size_t at = 0;
  for (const Token& token : tokens) {
    if (token.distance == 0) {
      const auto byte = static_cast<unsigned char>(bytes[at]);
      out.Code(literals[byte], literalLengths[byte]);
    } else {
      const int code = LengthCode(token.length);
      const std::size_t symbol = 257 + static_cast<std::size_t>(code);
      out.Code(literals[symbol], literalLengths[symbol]);
      // The extra bits follow their code at once and hold what the base leaves over: length 14 is
      // symbol 266 and then a 1 in one bit.
      out.Bits(
          static_cast<std::uint32_t>(token.length - LengthBase[static_cast<std::size_t>(code)]),
          LengthExtra[static_cast<std::size_t>(code)]);
      const auto d = static_cast<std::size_t>(DistanceCode(token.distance));
      out.Code(distances[d], distanceLengths[d]);
      out.Bits(static_cast<std::uint32_t>(token.distance - DistanceBase[d]), DistanceExtra[d]);
    }
    at += static_cast<std::size_t>(token.length);
  }
  out.Code(literals[EndOfBlock], literalLengths[EndOfBlock]);
}

std::string FixedBlock(std::string_view bytes, const std::vector<Token>& tokens) {
  BitWriter out;
  // Marks this block as the last one; the two bits after it are the type.
  out.Bits(1, 1);
  out.Bits(1, 2);
  WriteTokens(out, bytes, tokens, FixedLiteralLengths(), std::vector<int>(DistanceCodes, 5));
  return out.Take();
}

// The code lengths in runs: 16 repeats the last length 3-6 times, 17 and
// 18 give 3-10 and 11-138 zeros.
struct Run {
  int symbol;
  // The repeats less the run's smallest number, or 0 for a plain length.
  int extra;
};
std::vector<Run> Runs(const std::vector<int>& all) {
  std::vector<Run> runs;
  for (std::size_t i = 0; i < all.size();) {
    std::size_t same = 1;
    while (i + same < all.size() && all[i + same] == all[i]) ++same;
    if (all[i] == 0 && same >= 3) {
      // Longer stretches take another turn: 150 zeros become 138, and then 12 as symbol 18 with
      // extra 1.
      const std::size_t taken = std::min<std::size_t>(same, 138);
      runs.push_back(taken >= 11 ? Run{18, static_cast<int>(taken - 11)}
                                 : Run{17, static_cast<int>(taken - 3)});
      i += taken;
    } else if (all[i] != 0 && same >= 4) {
      // Symbol 16 only repeats, so the length itself goes first; that is why four equal ones are
      // needed. Eight 8s become an 8, a repeat of 6 and one more plain 8.
      runs.push_back({all[i], 0});
      const std::size_t taken = std::min<std::size_t>(same - 1, 6);
      runs.push_back({16, static_cast<int>(taken - 3)});
      i += taken + 1;
    } else {
      runs.push_back({all[i], 0});
      ++i;
    }
  }
  return runs;
}

// How often each literal, length and distance code comes.
void CountCodes(std::string_view bytes, const std::vector<Token>& tokens,
                std::vector<std::uint64_t>* literalCounts,
                std::vector<std::uint64_t>* distanceCounts) {
  std::size_t at = 0;
  for (const Token& token : tokens) {
    if (token.distance == 0) {
      (*literalCounts)[static_cast<unsigned char>(bytes[at])]++;
    } else {
      (*literalCounts)[257 + static_cast<std::size_t>(LengthCode(token.length))]++;
      (*distanceCounts)[static_cast<std::size_t>(DistanceCode(token.distance))]++;
    }
    at += static_cast<std::size_t>(token.length);
  }
  (*literalCounts)[EndOfBlock] = 1;
}

std::string DynamicBlock(std::string_view bytes, const std::vector<Token>& tokens) {
  std::vector<std::uint64_t> literalCounts(LiteralCodes, 0);
  std::vector<std::uint64_t> distanceCounts(DistanceCodes, 0);
  CountCodes(bytes, tokens, &literalCounts, &distanceCounts);
  std::vector<int> literalLengths = CodeLengths(literalCounts, MaxBits);
  std::vector<int> distanceLengths = CodeLengths(distanceCounts, MaxBits);
  // A block without matches still names one distance code.
  if (std::all_of(distanceLengths.begin(), distanceLengths.end(), [](int l) { return l == 0; }))
    distanceLengths[0] = 1;
  // Unused codes at the end are not sent. The count cannot fall below 257, the least the header
  // can express, which still covers the end-of-block symbol.
  std::size_t literalCount = LiteralCodes;
  while (literalCount > 257 && literalLengths[literalCount - 1] == 0) --literalCount;
  std::size_t distanceCount = DistanceCodes;
  while (distanceCount > 1 && distanceLengths[distanceCount - 1] == 0) --distanceCount;
  // One list for both, so that a run may cross from the literals into the distances, as
  // ReadLengths allows.
  std::vector<int> all(literalLengths.begin(),
                       literalLengths.begin() + static_cast<long>(literalCount));
  all.insert(all.end(), distanceLengths.begin(),
             distanceLengths.begin() + static_cast<long>(distanceCount));

  const std::vector<Run> runs = Runs(all);
  std::vector<std::uint64_t> runCounts(19, 0);
  for (const Run& run : runs) runCounts[static_cast<std::size_t>(run.symbol)]++;
  // At most 7, because each of these lengths is written in three bits.
  const std::vector<int> runLengths = CodeLengths(runCounts, 7);
  const std::vector<std::uint32_t> runCodes = CodesOf(runLengths);
  // Trimmed from the end of LengthOrder, not by symbol number, since that is the order they are
  // sent in. The header cannot say fewer than 4.
  std::size_t lengthCount = 19;
  while (lengthCount > 4 && runLengths[static_cast<std::size_t>(LengthOrder[lengthCount - 1])] == 0)
    --lengthCount;

  BitWriter out;
  // The header fields go out in the order Run and Dynamic read them, each count less its smallest
  // value.
  out.Bits(1, 1);
  out.Bits(2, 2);
  out.Bits(static_cast<std::uint32_t>(literalCount - 257), 5);
  out.Bits(static_cast<std::uint32_t>(distanceCount - 1), 5);
  out.Bits(static_cast<std::uint32_t>(lengthCount - 4), 4);
  for (std::size_t i = 0; i < lengthCount; ++i)
    out.Bits(static_cast<std::uint32_t>(runLengths[static_cast<std::size_t>(LengthOrder[i])]), 3);
  for (const Run& run : runs) {
    const auto s = static_cast<std::size_t>(run.symbol);
    out.Code(runCodes[s], runLengths[s]);
    if (run.symbol == 16) out.Bits(static_cast<std::uint32_t>(run.extra), 2);
    if (run.symbol == 17) out.Bits(static_cast<std::uint32_t>(run.extra), 3);
    if (run.symbol == 18) out.Bits(static_cast<std::uint32_t>(run.extra), 7);
  }
  WriteTokens(out, bytes, tokens, literalLengths, distanceLengths);
  return out.Take();
}

std::string StoredBlocks(std::string_view bytes) {
  std::string out;
  std::size_t at = 0;
  // Runs at least once, so empty input still gives a valid stream: 01 00 00 ff ff. The length
  // field has 16 bits, so longer input is cut into blocks of up to 65535 bytes.
  do {
    const std::size_t length = std::min<std::size_t>(bytes.size() - at, 65535);
    const bool last = at + length == bytes.size();
    // A whole byte holds the last-block bit, type 0 and the padding up to the byte boundary.
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(length & 0xffU);
    out += static_cast<char>(length >> 8U);
    out += static_cast<char>(~length & 0xffU);
    out += static_cast<char>((~length >> 8U) & 0xffU);
    out.append(bytes.substr(at, length));
    at += length;
  } while (at < bytes.size());
  return out;
}

}  // namespace

std::string Deflate(std::string_view bytes) {
  const std::vector<Token> tokens = Tokens(bytes);
  // The stored form is the one to beat, so the result is never longer than the input plus five
  // bytes per stored block. On a tie it stays, and needs no decoding.
  std::string best = StoredBlocks(bytes);
  for (std::string block : {FixedBlock(bytes, tokens), DynamicBlock(bytes, tokens)})
    if (block.size() < best.size()) best = std::move(block);
  return best;
}

Inflated Inflate(std::string_view stream, std::size_t most, std::string* bytes) {
  // Matches measure their distance from the start of this string, so it has to be empty first; the
  // stream must therefore not be a view of it. After Damaged or TooLarge it still holds what was
  // decoded up to that point.
  bytes->clear();
  return Inflater(stream, most, bytes).Run();
}
