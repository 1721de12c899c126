// The window's transport to the score server: HTTP on a thread of its
// own, one request at a time, so that the game's thread never waits on
// the network. Its HTTP is libcurl's, in a module loaded only when a score
// server is set (http_module.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host/score_transport.h"

// The transport to server, an address as the settings give it: https://,
// or http:// to this machine only (127.0.0.1, [::1], localhost), since the
// player's secret travels with every run. Null with the reason, one line,
// in *why: an address refused, the module missing, or (Windows) no score
// server in this build yet.
std::unique_ptr<ScoreTransport> MakeHttpTransport(const std::string& server,
                                                  const std::vector<std::string>& moduleFolders,
                                                  std::string* why);
