// The score server's command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/replay_worker.h"

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::string database = "flonkard-scores.sqlite";
  std::string dataFolder;  // empty: the shipped data
  std::string siteFolder;  // empty: no page at /play/
  int workers = 2;
  WorkerLimits limits;
  int ticketMinutes = 24 * 60;
  int mostGameMinutes = 240;
  int playTimePercent = 100;
  int addressPerMinute = 120;
  int playerPerMinute = 30;
  bool help = false;
};

// False with the message when the command line cannot be used.
bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions* options,
                        std::string* error);

std::string ServerHelp();
