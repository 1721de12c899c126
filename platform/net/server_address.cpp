/*
 * Decides whether an address may be used for the score server, giving a one-line reason when not.
 * The scheme is checked first, then the address's form, and for plain http also that the host is
 * this machine. No name is looked up: the text alone decides.
 */
#include "platform/net/server_address.h"

#include <algorithm>
#include <string_view>

namespace {

// This machine by a name that can mean nothing else: localhost, [::1], or
// 127.x.x.x in digits.
bool IsLoopback(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (const char c : host) {
    if (c == '.') {
      ++dots;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return dots == 3 && !host.ends_with('.') && host.find("..") == std::string_view::npos;
}

}  // namespace

bool ScoreServerAddressRefused(const std::string& server, std::string* why) {
  std::string_view rest = server;
  const bool secure = rest.starts_with("https://");
  if (!secure && !rest.starts_with("http://")) {
    *why = "a score server's address begins with https:// (or http:// on this machine)";
    return true;
  }
  rest.remove_prefix(secure ? 8 : 7);
  const std::string_view authority = rest.substr(0, rest.find('/'));
  if (authority.empty() || authority.find('@') != std::string_view::npos ||
      rest.find_first_of("?#") != std::string_view::npos ||
      std::any_of(rest.begin(), rest.end(),
                  [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; })) {
    *why =
        "a score server's address is https://HOST[:PORT][/PATH], without a name, a query or "
        "blanks";
    return true;
  }
  // The port is cut off, but an address in brackets has colons of its own: "[::1]:8080" is cut
  // after the "]".
  const std::string_view host = authority.starts_with('[')
                                    ? authority.substr(0, authority.find(']') + 1)
                                    : authority.substr(0, authority.find(':'));
  if (!secure && !IsLoopback(host)) {
    *why =
        "http:// is for a score server on this machine only (the player's secret goes with "
        "every game): use https://";
    return true;
  }
  return false;
}
