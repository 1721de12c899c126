// Which score servers the window may send to: https://, or http:// to
// this machine only (127.0.0.1, [::1], localhost), since the player's
// secret travels with every game sent.
#pragma once

#include <string>

// True, with the reason in *why, for an address the window will not use:
// http:// or https://, a host, perhaps a port and a path; no name and
// password, no query.
bool ScoreServerAddressRefused(const std::string& server, std::string* why);
