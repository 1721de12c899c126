// Data sets a player makes in the editor: checked by the game's own data
// check before they are kept, kept once, and ranked on tables of their own.
#include "server/data_sets.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server_process.h"
#include "server_runs.h"
#include "support/scratch.h"

using nlohmann::json;

namespace {

std::string Shipped(const char* name) {
  return ReadWholeFile(ShippedData() + "/" + name);
}

std::string DataBody(const std::string& ini, const std::string& board) {
  return json{{"ini", ini}, {"board", board}, {"figures", Shipped("figures.dat")}}.dump();
}

// Changes only the first match, and returns the text as it was when there is none. Callers
// therefore check that the result differs from the shipped text before they rely on it.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ScoreServerData, ADataSetIsCheckedKeptOnceAndRankedOnItsOwnTable) {
  const ScratchFolder scratch("server");
  std::vector<std::string> options = TestDatabase(scratch.Folder().string(), "scores");
  // The run below is sent right after its ticket, so the limit on play time has to be off for it
  // to be verified.
  options.insert(options.end(), {"--play-time-percent", "0"});
  const ServerProcess server(options);
  ASSERT_TRUE(server.Started());
  // A small edit that the data check still accepts but that alters the bytes of the ini, so the
  // set gets a fingerprint other than the default one.
  const std::string ini = Replaced(Shipped("flonkard.ini"), "1 2 3", "1 1 1");
  ASSERT_NE(ini, Shipped("flonkard.ini"));
  const HttpAnswer kept = server.Post("/api/data", DataBody(ini, Shipped("board.dat")));
  ASSERT_EQ(kept.status, 201) << kept.body;
  const std::string data = Field(kept.body, "data");
  EXPECT_TRUE(IsFingerprint(data)) << data;
  EXPECT_NE(data, server.Data());
  // Posting the same three files again has to name the same set, as its name comes from their
  // contents.
  EXPECT_EQ(Field(server.Post("/api/data", DataBody(ini, Shipped("board.dat"))).body, "data"),
            data);

  const std::string secret = NewPlayer(server, "Ida");
  const TestTicket ticket = NewTicket(server);
  // The recording's data line names the new set, which sends the run to that set's table and not
  // to the default one.
  const long long run =
      RunNumber(SendRun(server, secret, ticket.id, Recording(ticket.seed, data, "0 ESC\n500 9\n")));
  ASSERT_EQ(Field(RunWhenDone(server, run), "status"), "verified");
  const json own = json::parse(server.Get("/api/scores?skill=9&data=" + data).body);
  ASSERT_EQ(own["scores"].size(), 1u);
  EXPECT_EQ(own["scores"][0]["run"], run);
  // Without a data parameter the default set's table is read, and this run must not show up there.
  EXPECT_EQ(json::parse(server.Get("/api/scores?skill=9").body)["scores"].size(), 0u);
}

TEST(ScoreServerData, ADataSetWithProblemsOrPathsIsRefused) {
  const ScratchFolder scratch("server");
  const ServerProcess server(TestDatabase(scratch.Folder().string(), "scores"));
  ASSERT_TRUE(server.Started());
  struct Case {
    const char* what;
    std::string ini, board;
  };
  const std::string board = Shipped("board.dat");
  // Each case spoils one thing and keeps the rest as shipped. The line break in front of a
  // replaced name ties the match to the start of a line in the ini.
  const Case cases[] = {
      {"a board cut short", Shipped("flonkard.ini"), board.substr(0, board.size() / 3)},
      {"a maze file outside the data set",
       Replaced(Shipped("flonkard.ini"), "\nboard.dat", "\n../../../etc/passwd"), board},
      {"a maze file by its full path",
       Replaced(Shipped("flonkard.ini"), "\nboard.dat", "\n/etc/passwd"), board},
      {"two files of one name", Replaced(Shipped("flonkard.ini"), "\nboard.dat", "\nfigures.dat"),
       board},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // If a replacement had found nothing, the shipped set would be posted unchanged and its
    // acceptance would look like a failure of the check. Joining both texts catches a change in
    // either one.
    ASSERT_NE(c.ini + c.board, Shipped("flonkard.ini") + board);
    const HttpAnswer answer = server.Post("/api/data", DataBody(c.ini, c.board));
    EXPECT_EQ(answer.status, 422) << answer.body;
    // The wording shows that the data check itself turned the set down, not some earlier test of
    // the request.
    EXPECT_NE(Field(answer.body, "error").find("data check"), std::string::npos) << answer.body;
  }
}

TEST(ScoreServerData, ARecordingsDataLineNamesItsDataSet) {
  EXPECT_EQ(FingerprintOfDataLine("ini 0123456789abcdef board 1111111111111111 figures "
                                  "2222222222222222"),
            "0123456789abcdef-1111111111111111-2222222222222222");
  // The words may come in another order, but the fingerprint keeps its own: ini, then board, then
  // figures.
  EXPECT_EQ(FingerprintOfDataLine("figures 2222222222222222 ini 0123456789abcdef board "
                                  "1111111111111111"),
            "0123456789abcdef-1111111111111111-2222222222222222");
  // In turn: a file left out, a word where a hash belongs, a path where a hash belongs, and an
  // empty line. None may yield a fingerprint.
  for (const char* line :
       {"ini 0123456789abcdef board 1111111111111111",
        "ini missing board 1111111111111111 figures 2222222222222222",
        "ini ../../etc/passwd board 1111111111111111 figures 2222222222222222", ""})
    EXPECT_FALSE(FingerprintOfDataLine(line).has_value()) << line;
}

}  // namespace
