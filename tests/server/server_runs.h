// What the score server's tests send: players, tickets and recordings,
// and what the game program itself makes of a recording, to hold the
// server's replay to.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "server_process.h"

struct TestTicket {
  long long id = 0;
  unsigned long long seed = 0;
};

// A new player's secret (empty when refused).
std::string NewPlayer(const ServerProcess& server, const std::string& name);
TestTicket NewTicket(const ServerProcess& server);
// POST /api/runs of the recording on the ticket.
HttpAnswer SendRun(const ServerProcess& server, const std::string& secret, long long ticket,
                   const std::string& recording);
// The run number a 202 answer gives, 0 when none.
long long RunNumber(const HttpAnswer& answer);

// A recording as the window writes it: its seed, its data line (none
// when data is empty), then the keys' lines.
std::string Recording(unsigned long long seed, const std::string& data, const std::string& keys);

// Each game the game program's own headless replay of recording plays,
// as (skill, score), on the shipped data.
std::vector<std::pair<int, long long>> GamesOfReplay(const std::string& recording);
// When the last game the replay plays ends, on the game's clock.
long long LastGameEndMs(const std::string& recording);
// The same from a run's JSON.
std::vector<std::pair<int, long long>> GamesOfRun(const std::string& runJson);

// The value of a field of a JSON answer, as text ("" when there is none).
std::string Field(const std::string& json, const std::string& name);
