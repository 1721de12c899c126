// The score server over loopback, the real program on a scratch
// database: real games verified with the scores their replay gives, the
// runs it must refuse refused with their reasons, hostile requests
// answered while it keeps serving, and nothing accepted lost to a kill.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server_process.h"
#include "server_runs.h"
#include "support/scratch.h"

using nlohmann::json;

namespace {

// Skill 9, help pages passed at once: Grimpler catches the idle player a
// few seconds in, and the game waits at its "Play again" prompt.
constexpr const char* QuickGame = "0 ESC\n500 9\n";

// A game on the ticket's seed with moves that eat what lies in their way,
// then idle until the monsters end it, and the no to "Play again": a
// real score. Empty when on this seed's maze the monsters never reach the
// idle player (the server rejects such a run: it does not end).
std::string PlayedGame(unsigned long long seed, const std::string& data) {
  std::string keys = "0 ESC\n500 9\n";
  const char* moves[] = {"LEFT", "UP", "RIGHT", "DOWN"};
  for (int step = 0; step < 80; ++step)  // the last at 700 + 79 * 60
    keys += std::to_string(700 + step * 60) + " " + moves[(step / 5) % 4] + "\n";
  std::string played = Recording(seed, data, keys);
  const long long end = LastGameEndMs(played);
  if (end < 0) return "";
  const long long lastKey = 700 + 79 * 60;
  played += std::to_string(std::max(end, lastKey) + 2000) + " N\n";
  return played;
}

// A fresh database, and runs taken however soon after their tickets.
std::vector<std::string> Database(const ScratchFolder& scratch,
                                  const std::string& name = "scores") {
  std::vector<std::string> options = TestDatabase(scratch.Folder().string(), name);
  options.insert(options.end(), {"--play-time-percent", "0"});
  return options;
}

TEST(ScoreServer, ARealSessionIsVerifiedAndRankedWithTheScoresItsReplayGives) {
  const ScratchFolder scratch("server");
  const ScratchFolder site("site");
  site.Write("index.html", "<p>the page</p>");
  std::vector<std::string> options = Database(scratch);
  options.insert(options.end(), {"--site", site.Folder().string()});
  const ServerProcess server(options);
  ASSERT_TRUE(server.Started());
  const std::string secret = NewPlayer(server, "Ann \"<b>&'");
  ASSERT_FALSE(secret.empty());
  // A recording without a data line is ranked on the default set.
  TestTicket ticket;
  std::string recording;
  for (int tries = 0; tries < 10 && recording.empty(); ++tries) {
    ticket = NewTicket(server);
    recording = PlayedGame(ticket.seed, "");
  }
  ASSERT_FALSE(recording.empty());
  const HttpAnswer sent = SendRun(server, secret, ticket.id, recording);
  ASSERT_EQ(sent.status, 202) << sent.body;
  EXPECT_EQ(Field(sent.body, "status"), "pending");
  const std::string run = RunWhenDone(server, RunNumber(sent));
  ASSERT_EQ(Field(run, "status"), "verified") << run;
  const auto games = GamesOfReplay(recording);
  ASSERT_FALSE(games.empty());
  EXPECT_EQ(GamesOfRun(run), games);
  EXPECT_EQ(Field(run, "recording"), recording);

  long long best = 0;
  for (const auto& [skill, score] : games) best = std::max(best, score);
  const json scores = json::parse(server.Get("/api/scores?skill=9").body, nullptr, false);
  ASSERT_TRUE(scores.is_object());
  ASSERT_EQ(scores["scores"].size(), 1u);
  EXPECT_EQ(scores["scores"][0]["name"], "Ann \"<b>&'");
  EXPECT_EQ(scores["scores"][0]["score"], best);
  EXPECT_EQ(scores["scores"][0]["rank"], 1);
  EXPECT_EQ(scores["scores"][0]["run"], RunNumber(sent));

  // The table names the player as text, and its Watch link opens the
  // page's replay player on the run's recording, which the server gives.
  const HttpAnswer table = server.Get("/");
  EXPECT_EQ(table.status, 200);
  EXPECT_NE(table.body.find("Ann &quot;&lt;b&gt;&amp;&#39;"), std::string::npos);
  EXPECT_EQ(table.body.find("<b>&"), std::string::npos);
  const std::string watch = "/play/?replay=run-" + std::to_string(RunNumber(sent)) + ".keys";
  EXPECT_NE(table.body.find("href=\"" + watch + "\""), std::string::npos);
  EXPECT_EQ(server.Get("/play/run-" + std::to_string(RunNumber(sent)) + ".keys").body, recording);
  EXPECT_EQ(server.Get("/play/").body, "<p>the page</p>");
}

TEST(ScoreServer, ARunSentAgainAfterEachGameIsOneRunExtended) {
  const ScratchFolder scratch("server");
  const ServerProcess server(Database(scratch));
  ASSERT_TRUE(server.Started());
  const std::string secret = NewPlayer(server, "Bo");
  const TestTicket ticket = NewTicket(server);
  const std::string first = Recording(ticket.seed, server.Data(), QuickGame);
  // "Play again" a little after the first game's end, and a second game.
  const long long again = LastGameEndMs(first) + 3000;
  ASSERT_GT(again, 3000);
  const std::string both = first + std::to_string(again) + " Y\n" + std::to_string(again + 100) +
                           " ESC\n" + std::to_string(again + 600) + " 9\n";
  ASSERT_EQ(GamesOfReplay(both).size(), 2u);

  const long long run = RunNumber(SendRun(server, secret, ticket.id, first));
  ASSERT_GT(run, 0);
  EXPECT_EQ(GamesOfRun(RunWhenDone(server, run)), GamesOfReplay(first));
  // The same recording again, and then the longer one: the same run.
  EXPECT_EQ(RunNumber(SendRun(server, secret, ticket.id, first)), run);
  const HttpAnswer extended = SendRun(server, secret, ticket.id, both);
  EXPECT_EQ(RunNumber(extended), run);
  EXPECT_EQ(Field(extended.body, "status"), "pending");
  const std::string done = RunWhenDone(server, run);
  EXPECT_EQ(Field(done, "status"), "verified") << done;
  EXPECT_EQ(GamesOfRun(done), GamesOfReplay(both));
  // The shorter one sent late is still that run, as it now stands.
  EXPECT_EQ(RunNumber(SendRun(server, secret, ticket.id, first)), run);
  EXPECT_EQ(GamesOfRun(RunWhenDone(server, run)).size(), 2u);
}

struct Refusal {
  const char* what;
  std::string keys;     // after the seed and data lines
  long long seedShift;  // added to the ticket's seed
  bool otherData;       // a data line no data set of the server's has
  const char* reason;   // a part of the reason it gives
};

TEST(ScoreServer, RunsThatCannotBeRankedAreRejectedWithTheirReasons) {
  const ScratchFolder scratch("server");
  const ServerProcess server(Database(scratch));
  ASSERT_TRUE(server.Started());
  const std::string secret = NewPlayer(server, "Cy");
  const Refusal refusals[] = {
      {"a forged seed", QuickGame, 1, false, "its seed is not its ticket's"},
      {"ended in the middle of a game", "0 ESC\n500 9\n1200 QUIT\n", 0, false,
       "does not end where a game has ended"},
      {"broken off in a game", "0 ESC\n500 9\n1200 BREAK\n", 0, false,
       "does not end where a game has ended"},
      {"no game at all", "0 ESC\n300 QUIT\n", 0, false, "does not end where a game has ended"},
      {"another data set", QuickGame, 0, true, "its data set is not one this server holds"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    const TestTicket ticket = NewTicket(server);
    const std::string data =
        refusal.otherData ? "0123456789abcdef-0123456789abcdef-0123456789abcdef" : server.Data();
    const HttpAnswer sent =
        SendRun(server, secret, ticket.id,
                Recording(ticket.seed + static_cast<unsigned long long>(refusal.seedShift), data,
                          refusal.keys));
    ASSERT_EQ(sent.status, 202) << sent.body;
    const std::string run = RunWhenDone(server, RunNumber(sent));
    EXPECT_EQ(Field(run, "status"), "rejected") << run;
    EXPECT_NE(Field(run, "reason").find(refusal.reason), std::string::npos) << run;
    EXPECT_EQ(Field(run, "games"), "[]");
  }
  // A ticket that holds a run takes no other recording, from its player
  // or from anyone else.
  const TestTicket ticket = NewTicket(server);
  const std::string held = Recording(ticket.seed, server.Data(), QuickGame);
  ASSERT_EQ(SendRun(server, secret, ticket.id, held).status, 202);
  const HttpAnswer reused =
      SendRun(server, secret, ticket.id, Recording(ticket.seed, server.Data(), "0 ESC\n700 8\n"));
  EXPECT_EQ(Field(RunWhenDone(server, RunNumber(reused)), "reason"),
            "its game ticket holds another recording");
  EXPECT_EQ(SendRun(server, NewPlayer(server, "Dee"), ticket.id, held).status, 403);
}

TEST(ScoreServer, ARunTooSoonAfterItsTicketOrAfterItExpiredIsRejected) {
  const ScratchFolder scratch("server");
  struct Case {
    std::vector<std::string> options;
    const char* reason;
  };
  const Case cases[] = {
      {{"--play-time-percent", "100"}, "sooner than its games take to play"},
      {{"--play-time-percent", "0", "--ticket-minutes", "0"}, "its ticket has expired"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    std::vector<std::string> options =
        TestDatabase(scratch.Folder().string(), c.options.size() == 2 ? "soon" : "expired");
    options.insert(options.end(), c.options.begin(), c.options.end());
    const ServerProcess server(options);
    ASSERT_TRUE(server.Started());
    const std::string secret = NewPlayer(server, "Eve");
    const TestTicket ticket = NewTicket(server);
    const HttpAnswer sent =
        SendRun(server, secret, ticket.id, Recording(ticket.seed, server.Data(), QuickGame));
    const std::string run = RunWhenDone(server, RunNumber(sent));
    EXPECT_EQ(Field(run, "status"), "rejected") << run;
    EXPECT_NE(Field(run, "reason").find(c.reason), std::string::npos) << run;
  }
}

struct Hostile {
  const char* what;
  const char* method;
  std::string target;
  std::string body;
  bool signedIn;
  int status;
};

TEST(ScoreServer, HostileRequestsAreRefusedInOneJsonLineAndTheServerKeepsServing) {
  const ScratchFolder scratch("server");
  const ServerProcess server(Database(scratch));
  ASSERT_TRUE(server.Started());
  const std::string secret = NewPlayer(server, "Fay");
  const TestTicket ticket = NewTicket(server);
  std::string millionKeys = Recording(ticket.seed, "", "0 ESC\n");
  for (int key = 0; key < 1000000; ++key) millionKeys += "1000 a\n";
  const auto run = [&](const std::string& recording) {
    return json{{"game", ticket.id}, {"recording", recording}}.dump();
  };
  const Hostile requests[] = {
      {"garbage", "POST", "/api/runs", "\x01\xff{not json", true, 400},
      {"JSON that is no object", "POST", "/api/players", "[1,2]", false, 400},
      {"10 MiB", "POST", "/api/runs", std::string(10 << 20, 'x'), true, 413},
      {"a million keys", "POST", "/api/runs", run(millionKeys), true, 413},
      {"a ten-hour game", "POST", "/api/runs",
       run(Recording(ticket.seed, "", "0 ESC\n500 9\n36000000 a\n")), true, 400},
      {"no keys file", "POST", "/api/runs", run("seed 1\nhello there\n"), true, 400},
      {"no seed", "POST", "/api/runs", run("0 ESC\n"), true, 400},
      {"no ticket of that number", "POST", "/api/runs",
       json{{"game", 999999}, {"recording", Recording(1, "", QuickGame)}}.dump(), true, 404},
      {"no secret", "POST", "/api/runs", run(Recording(ticket.seed, "", QuickGame)), false, 401},
      {"a path out of the site", "GET", "/play/../../../etc/passwd", "", false, 404},
      {"an encoded path", "GET", "/play/%2e%2e/%2e%2e/etc/passwd", "", false, 404},
      {"SQL in a run's number", "GET", "/api/runs/1%20OR%201=1", "", false, 404},
      {"a run's name that is a path", "GET", "/play/run-../../etc/passwd.keys", "", false, 404},
      {"a skill out of range", "GET", "/api/scores?skill=10", "", false, 400},
      {"a data set that is a path", "GET", "/api/scores?skill=1&data=../../etc", "", false, 400},
      {"an empty name", "POST", "/api/players", R"({"name": ""})", false, 400},
      {"a name of 21 characters", "POST", "/api/players", R"({"name": "abcdefghijklmnopqrstu"})",
       false, 400},
      {"a name with a control character", "POST", "/api/players", R"({"name": "a\tb"})", false,
       400},
      {"a name of blanks", "POST", "/api/players", R"({"name": "   "})", false, 400},
      {"a name taken in other capitals", "POST", "/api/players", R"({"name": "FAY"})", false, 409},
      {"a method the address does not take", "DELETE", "/api/runs/1", "", false, 405},
  };
  for (const Hostile& hostile : requests) {
    SCOPED_TRACE(hostile.what);
    const HttpAnswer answer = Request(server.Port(), hostile.method, hostile.target, hostile.body,
                                      hostile.signedIn ? secret : "");
    EXPECT_EQ(answer.status, hostile.status) << answer.body;
    // An answer the client read whole: one JSON line that says why.
    if (answer.status != 0) {
      EXPECT_FALSE(Field(answer.body, "error").empty()) << answer.body;
      EXPECT_EQ(answer.body.find('\n'), answer.body.size() - 1);
    }
    EXPECT_EQ(server.Get("/").status, 200);
  }
  // None of them left a run behind.
  EXPECT_EQ(server.Get("/api/runs/1").status, 404);
}

TEST(ScoreServer, TheSecretIsKeptOnlyAsItsHash) {
  const ScratchFolder scratch("server");
  std::string secret;
  const std::vector<std::string> options = Database(scratch);
  {
    const ServerProcess server(options);
    ASSERT_TRUE(server.Started());
    secret = NewPlayer(server, "Gus");
  }
  ASSERT_EQ(secret.size(), 64u);
  const std::string stored = StoredPlayers(options);
  EXPECT_NE(stored.find("Gus"), std::string::npos);
  EXPECT_EQ(stored.find(secret), std::string::npos);
}

TEST(ScoreServer, RateLimitsAnswer429) {
  const ScratchFolder scratch("server");
  std::vector<std::string> options = Database(scratch);
  options.insert(options.end(), {"--address-rate", "3"});
  const ServerProcess server(options);
  ASSERT_TRUE(server.Started());
  std::vector<int> statuses;
  statuses.reserve(4);
  for (int i = 0; i < 4; ++i) statuses.push_back(server.Post("/api/games", "").status);
  EXPECT_EQ(statuses, (std::vector<int>{201, 201, 201, 429}));
  HttpAnswer refused = server.Post("/api/games", "");
  EXPECT_FALSE(refused.headers["Retry-After"].empty());
  // Reading is not limited.
  EXPECT_EQ(server.Get("/api/scores?skill=1").status, 200);
}

TEST(ScoreServer, AKilledServerLosesNoAcceptedRun) {
  const ScratchFolder scratch("server");
  std::vector<std::string> options = Database(scratch);
  // A run claimed when the server died waits out its claim: a short one.
  options.insert(options.end(), {"--worker-seconds", "1"});
  std::vector<long long> runs;
  {
    // Its workers have no folder to work in: every run it takes waits.
    ServerProcess server(options, {"TMPDIR=" + scratch.Path("no-such-folder")});
    ASSERT_TRUE(server.Started());
    const std::string secret = NewPlayer(server, "Hal");
    for (int i = 0; i < 12; ++i) {
      const TestTicket ticket = NewTicket(server);
      const HttpAnswer sent =
          SendRun(server, secret, ticket.id, Recording(ticket.seed, server.Data(), QuickGame));
      ASSERT_EQ(sent.status, 202);
      runs.push_back(RunNumber(sent));
    }
    for (const long long run : runs)
      ASSERT_EQ(Field(server.Get("/api/runs/" + std::to_string(run)).body, "status"), "pending");
    server.Kill();
  }
  const ServerProcess again(options);
  ASSERT_TRUE(again.Started());
  for (const long long run : runs) {
    const std::string done = RunWhenDone(again, run);
    EXPECT_EQ(Field(done, "status"), "verified") << done;
    EXPECT_EQ(GamesOfRun(done).size(), 1u);
  }
}

}  // namespace
