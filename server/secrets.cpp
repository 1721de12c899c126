/*
 * Draws secrets and seeds from the system's random source and hashes text with SHA-256, giving
 * bytes out as lower-case hexadecimal.
 */
#include "server/secrets.h"

#include <nettle/sha2.h>
#include <sys/random.h>

#include <stdexcept>

namespace {

void RandomBytes(unsigned char* bytes, std::size_t count) {
  std::size_t got = 0;
  while (got < count) {
    // getrandom may give fewer bytes than asked, so the loop goes on from where it stopped. A
    // failure throws, so no half-filled buffer is used.
    const ssize_t now = getrandom(bytes + got, count - got, 0);
    if (now < 0) throw std::runtime_error("the system gives no random numbers");
    got += static_cast<std::size_t>(now);
  }
}

std::string Hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += Digits[bytes[i] >> 4];
    text += Digits[bytes[i] & 15];
  }
  return text;
}

}  // namespace

std::string NewSecret() {
  unsigned char bytes[32];
  RandomBytes(bytes, sizeof bytes);
  return Hex(bytes, sizeof bytes);
}

// Stored hashes are compared with this text, so another digest or letter case would match none of
// them.
std::string SecretHash(const std::string& secret) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, secret.size(), reinterpret_cast<const std::uint8_t*>(secret.data()));
  unsigned char digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  return Hex(digest, sizeof digest);
}

std::uint32_t NewSeed() {
  unsigned char bytes[4];
  RandomBytes(bytes, sizeof bytes);
  // Widened before the shift, since a byte of 128 or more moved up 24 places would overflow an
  // int. Bytes 1, 2, 0, 0 give 513.
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}
