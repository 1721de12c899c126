// Players' secrets: made from the system's random numbers, handed to the
// player once, and kept only as a hash, so that the database alone lets
// nobody send runs in a player's name.
#pragma once

#include <cstdint>
#include <string>

// 32 random bytes as 64 hexadecimal digits.
std::string NewSecret();
// SHA-256 of the secret, in hexadecimal: what the database holds.
std::string SecretHash(const std::string& secret);
// The same hash of any text: how a stored recording is known again.
inline std::string TextHash(const std::string& text) {
  return SecretHash(text);
}
// A seed for a ticket, from the system's random numbers.
std::uint32_t NewSeed();
