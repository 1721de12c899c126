// The score client over a transport the test answers by hand: the seed
// taken from the ticket, the recording sent at each game's end with the
// player's secret, the answer told as a notice, the runs that could not
// be sent kept in the per-user folder for the next start, and an offline
// server said once.
#include "platform/host/score_client.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/score_store.h"
#include "support/scratch.h"

namespace {

// Used twice over: as the address the client is set up with, and as the key under which the tests
// open the same ScoreStore to see what the client kept. Nothing connects to it, since
// FakeTransport takes the requests.
constexpr const char* Server = "http://127.0.0.1:8080";

// Holds each request with its callback until the test calls Answer. The callback runs inside
// Answer, on the test's own thread, so whatever the client asks in reaction is already queued when
// Answer returns. That is why the tests can list the expected requests one after another with no
// waiting.
class FakeTransport final : public ScoreTransport {
 public:
  struct Sent {
    ScoreRequest request;
    std::function<void(ScoreAnswer)> answered;
  };

  // Returns without calling back, so the client never gets an answer while it is still inside
  // Send. A request's delayMs is kept for the test to look at but not waited for.
  void Send(ScoreRequest request, std::function<void(ScoreAnswer)> answered) override {
    sent_.push_back({std::move(request), std::move(answered)});
  }

  bool Waiting() const { return !sent_.empty(); }
  // Only to be called while Waiting() is true, as the front of an empty deque is undefined. The
  // reference holds until Answer takes that request out.
  const ScoreRequest& Next() const { return sent_.front().request; }

  // Answers the request that is out, which must be this one; returns it.
  ScoreRequest Answer(const std::string& method, const std::string& path, int status,
                      const std::string& body, const std::string& failure = "") {
    EXPECT_FALSE(sent_.empty()) << "nothing was asked; expected " << method << " " << path;
    // The EXPECT above notes the failure but does not leave the function, and an ASSERT cannot be
    // used where a value is returned. This return keeps front() off an empty deque.
    if (sent_.empty()) return {};
    // Taken out before the callback runs, because the callback may call Send and add to the same
    // deque. Waiting and Next then speak only of requests still to be answered.
    Sent out = std::move(sent_.front());
    sent_.pop_front();
    EXPECT_EQ(out.request.method + " " + out.request.path, method + " " + path);
    // A status of 0 with a failure text plays a request that got no HTTP answer at all; with a
    // real status the tests leave the failure empty.
    out.answered({status, body, failure});
    return out.request;
  }

 private:
  std::deque<Sent> sent_;
};

ScoreClientSetup SetupIn(const ScratchFolder& folder, const std::string& name = "Ann") {
  return {Server, name, folder.Folder().string()};
}

// A game as the machine tells it: the recording's lines, then the trace's
// end of the game.
void PlayGame(ScoreClient& client, const std::string& keys) {
  // The keys go in before the end line, because the end is what makes the client send the
  // recording it has so far. Keys told later would be missing from that request.
  client.Recorded(keys);
  client.Traced("1000 turn frame=1 score=0");
  // The score is 17 for every game played here, whatever the test is about. The notices take
  // theirs from the server's answer, which is how a test can expect 51 or 300.
  client.Traced("2000 end caught=1 level=1 score=17 high=17");
}

// The start of every run: the ticket, and the player registered.
void StartedWithTicket(FakeTransport& transport, ScoreClient& client, bool registers = true) {
  // Start asks for the ticket, and the answer has to come before Seed is called: with a wait of 0
  // s, Seed gives up at once on a ticket that is not there yet.
  client.Start();
  transport.Answer("POST", "/api/games", 201, R"({"game": 7, "seed": 3682113723, "issued": 1})");
  // This seed is above 2147483647, so it would not survive a signed 32-bit number; hence the
  // unsigned literal.
  ASSERT_EQ(client.Seed(0), 3682113723u);
  // Pass false when the test answers the registration itself or expects that none is asked.
  if (registers)
    transport.Answer("POST", "/api/players", 201,
                     R"({"player": 1, "secret": "s3cr3t-of-ann-0123456789"})");
}

// Taking the notices also clears them, so a second call in the same test gives only what was said
// since the first.
std::vector<std::string> AllNotices(ScoreClient& client) {
  return client.TakeNotices();
}

TEST(ScoreClient, TakesTheTicketsSeedAndSendsEachGameWithTheSecretTillItIsRanked) {
  const ScratchFolder folder("score");
  FakeTransport transport;
  ScoreClient client(transport, SetupIn(folder));
  StartedWithTicket(transport, client);
  EXPECT_FALSE(transport.Waiting()) << "nothing to send before a game has ended";
  // Told before any game, these lines still head the body sent below: the client joins everything
  // recorded, in order.
  client.Recorded("# flonkard recording\nseed 3682113723\n");
  PlayGame(client, "0 ESC\n500 5\n");
  ScoreRequest sent =
      transport.Answer("POST", "/api/runs", 202, R"({"run": 3, "status": "pending"})");
  EXPECT_EQ(sent.bearer, "s3cr3t-of-ann-0123456789");
  // The 7 is the ticket's game number. In the raw string \n is a backslash and an n, which is how
  // JSON writes the recording's line ends.
  EXPECT_EQ(sent.body,
            R"({"game":7,"recording":"# flonkard recording\nseed 3682113723\n0 ESC\n500 5\n"})");
  // Polled a little apart until replayed, then its place on the table.
  EXPECT_GT(transport.Next().delayMs, 0);
  transport.Answer("GET", "/api/runs/3", 200, R"({"run": 3, "status": "pending", "games": []})");
  transport.Answer("GET", "/api/runs/3", 200,
                   R"({"run": 3, "status": "verified", "data": "a-b-c",
                       "games": [{"skill": 5, "score": 1204, "ms": 98500}]})");
  // The query is built from the replay's answer: the skill of the game just ended and the data it
  // names. The place comes from the entry whose run is 3, so rank 3 reads as "3rd"; the runs 9 and
  // 4 are other players' entries.
  transport.Answer("GET", "/api/scores?skill=5&data=a-b-c", 200,
                   R"({"scores": [{"rank": 1, "run": 9}, {"rank": 2, "run": 4},
                                  {"rank": 3, "name": "Ann", "score": 1204, "run": 3}]})");
  EXPECT_EQ(AllNotices(client), std::vector<std::string>{"verified: 3rd of skill 5"});
  EXPECT_FALSE(transport.Waiting());

  // The next game sends the whole recording again, the longer one.
  PlayGame(client, "3000 y\n3500 ESC\n4000 9\n");
  sent = transport.Answer("POST", "/api/runs", 202, R"({"run": 3, "status": "pending"})");
  // The text looked for ends with the closing quote of the JSON string, so it also shows that
  // nothing follows the second game's keys.
  EXPECT_NE(sent.body.find(R"(500 5\n3000 y\n3500 ESC\n4000 9\n")"), std::string::npos)
      << sent.body;
  // The replay lists the recording's games in order, and the notice is about the last: skill 9
  // with 51, not skill 5 with 1204, which was told before.
  transport.Answer("GET", "/api/runs/3", 200,
                   R"({"status": "verified", "data": "a-b-c",
                       "games": [{"skill": 5, "score": 1204}, {"skill": 9, "score": 51}]})");
  // Not the player's best at that level: the table does not hold it.
  transport.Answer("GET", "/api/scores?skill=9&data=a-b-c", 200, R"({"scores": []})");
  EXPECT_EQ(AllNotices(client), std::vector<std::string>{"verified: 51 at skill 9"});

  // A third game at skill 5, worse than the first: the table's entry for
  // the run is that first game, not this one.
  PlayGame(client, "5000 y\n5500 ESC\n6000 5\n");
  transport.Answer("POST", "/api/runs", 202, R"({"run": 3, "status": "pending"})");
  transport.Answer("GET", "/api/runs/3", 200,
                   R"({"status": "verified", "data": "a-b-c",
                       "games": [{"skill": 5, "score": 1204}, {"skill": 9, "score": 51},
                                 {"skill": 5, "score": 300}]})");
  transport.Answer("GET", "/api/scores?skill=5&data=a-b-c", 200,
                   R"({"scores": [{"rank": 3, "run": 3, "score": 1204}]})");
  EXPECT_EQ(AllNotices(client), std::vector<std::string>{"verified: 300 at skill 5"});
  EXPECT_TRUE(ScoreStore(folder.Folder().string(), Server).Queued().empty());
}

// The answer to the prompt is recorded after the game's end, so the request sent at that end lacks
// it. Only an n or N followed by the exit makes the client send again; closing the window or
// breaking off adds lines but no request.
TEST(ScoreClient, TheNoToPlayAgainSendsTheWholeRecordingOnceMoreAndTheEndWaitsForIt) {
  struct Case {
    const char* what;
    const char* after;   // the recording's lines after the game's end
    const char* traced;  // the trace's lines after it
    bool sent;
  };
  const Case cases[] = {
      {"the no", "2500 n\n", "2500 exit 0", true},
      {"the no as N", "2500 N\n", "2500 exit 0", true},
      {"a close at the prompt", "2500 QUIT\n", "2500 exit 0", false},
      {"Ctrl-Break", "2500 BREAK\n", "2500 exit 255", false},
      {"a close in the next game", "2500 y\n3000 ESC\n3500 4\n4000 QUIT\n",
       "3500 game 4\n4000 exit 0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchFolder folder("score");
    FakeTransport transport;
    ScoreClient client(transport, SetupIn(folder));
    StartedWithTicket(transport, client);
    client.Traced("500 game 5");
    PlayGame(client, "0 ESC\n500 5\n");
    transport.Answer("POST", "/api/runs", 202, R"({"run": 3, "status": "pending"})");
    client.Recorded(c.after);
    std::string traced = c.traced;
    // Traced is given one line at a time. With "3500 game 4\n4000 exit 0" the newline is at 11, so
    // the first call gets characters 0 to 10 and the next starts at 12; finding no further newline
    // ends the loop.
    for (std::size_t line = 0; line != std::string::npos;) {
      const std::size_t end = traced.find('\n', line);
      client.Traced(traced.substr(line, end == std::string::npos ? end : end - line));
      line = end == std::string::npos ? end : end + 1;
    }
    // The poll of the run sent at the prompt is out; once it is answered
    // the end sends only what waits, and asks nothing more.
    transport.Answer("GET", "/api/runs/3", 200, R"({"status": "pending"})");
    if (c.sent) {
      const ScoreRequest sent =
          transport.Answer("POST", "/api/runs", 202, R"({"run": 3, "status": "pending"})");
      std::string whole = std::string("500 5\n") + c.after;  // as the JSON body writes it
      // Each newline becomes a backslash and an n. The search goes on from the same place, which
      // is sound because the text put in holds no newline to be found again.
      for (std::size_t at = whole.find('\n'); at != std::string::npos; at = whole.find('\n', at))
        whole.replace(at, 1, "\\n");
      EXPECT_NE(sent.body.find(whole), std::string::npos) << sent.body;
    }
    client.Finish(0);
    // A poll may or may not be out by now, so it is answered only if there. Earlier a pending
    // answer brought another poll; after the end it must not, which the check below shows.
    if (transport.Waiting()) {
      transport.Answer("GET", "/api/runs/3", 200, R"({"status": "pending"})");
    }
    // The message is evaluated only when the check fails, that is when a request is waiting, so
    // Next() has one to look at.
    EXPECT_FALSE(transport.Waiting()) << transport.Next().path;
  }
}

TEST(ScoreClient, ARejectedRunIsToldWithTheServersReason) {
  struct Case {
    const char* what;
    const char* runAnswer;   // to POST /api/runs
    // Null when the first answer already settles the run. A poll sent all the same would be caught
    // by the Waiting check.
    const char* pollAnswer;  // to GET /api/runs/3, when polled
    const char* notice;
  };
  const Case cases[] = {
      {"at once", R"({"run": 3, "status": "rejected", "reason": "its ticket has expired"})",
       nullptr, "not ranked: its ticket has expired"},
      {"after its replay", R"({"run": 3, "status": "pending"})",
       R"({"run": 3, "status": "rejected", "reason": "it does not end where a game has ended"})",
       "not ranked: it does not end where a game has ended"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchFolder folder("score");
    FakeTransport transport;
    ScoreClient client(transport, SetupIn(folder));
    StartedWithTicket(transport, client);
    PlayGame(client, "0 ESC\n500 5\n");
    // Both cases answer 202, so the client has to go by the status in the body, not by the HTTP
    // status.
    transport.Answer("POST", "/api/runs", 202, c.runAnswer);
    if (c.pollAnswer) transport.Answer("GET", "/api/runs/3", 200, c.pollAnswer);
    EXPECT_EQ(AllNotices(client), std::vector<std::string>{c.notice});
    EXPECT_FALSE(transport.Waiting());
    EXPECT_TRUE(ScoreStore(folder.Folder().string(), Server).Queued().empty())
        << "a run the server has taken is not sent again";
  }
}

TEST(ScoreClient, OfflineItSaysSoOnceAndPlaysOnTheClocksSeed) {
  struct Case {
    const char* what;
    int status;
    const char* body;
    const char* failure;
  };
  const Case cases[] = {
      {"no server", 0, "", "cannot connect to 127.0.0.1 port 8080"},
      {"a failing server", 503, R"({"error": "the database is not ready"})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchFolder folder("score");
    FakeTransport transport;
    ScoreClient client(transport, SetupIn(folder));
    client.Start();
    transport.Answer("POST", "/api/games", c.status, c.body, c.failure);
    // No seed tells the caller to use the clock's.
    EXPECT_EQ(client.Seed(0), std::nullopt);
    const std::vector<std::string> notices = AllNotices(client);
    ASSERT_EQ(notices.size(), 1u);
    // rfind with position 0 can match only at the start, so this asks whether the notice begins
    // with the text.
    EXPECT_EQ(notices[0].rfind("score server offline (", 0), 0u) << notices[0];
    // When the server answered, its own error text is told; otherwise the transport's failure is.
    EXPECT_NE(notices[0].find(c.status ? "the database is not ready" : c.failure),
              std::string::npos)
        << notices[0];
    // Without a ticket its games cannot be ranked: none is sent or kept.
    PlayGame(client, "0 ESC\n500 5\n");
    PlayGame(client, "3000 y\n");
    EXPECT_FALSE(transport.Waiting());
    EXPECT_TRUE(AllNotices(client).empty());
    EXPECT_TRUE(ScoreStore(folder.Folder().string(), Server).Queued().empty());
  }
}

TEST(ScoreClient, AServerLostAfterTheTicketIsSaidOnceAndEveryGameWaitsToBeSent) {
  const ScratchFolder folder("score");
  FakeTransport transport;
  ScoreClient client(transport, SetupIn(folder));
  StartedWithTicket(transport, client);
  PlayGame(client, "0 ESC\n500 5\n");
  transport.Answer("POST", "/api/runs", 0, "", "connection refused");
  PlayGame(client, "3000 y\n");
  // Tried again after the next game, and still not there: not said again.
  transport.Answer("POST", "/api/runs", 0, "", "connection refused");
  const std::vector<std::string> notices = AllNotices(client);
  ASSERT_EQ(notices.size(), 1u) << notices.back();
  EXPECT_EQ(notices[0], "score server offline (connection refused): your games wait to be sent");
  // A second store over the same folder sees the run while the client is still alive, so it was
  // written when the sending failed, not at the client's end.
  const std::vector<QueuedRun> queued = ScoreStore(folder.Folder().string(), Server).Queued();
  ASSERT_EQ(queued.size(), 1u) << "a later recording of the ticket takes the place of the earlier";
  EXPECT_EQ(queued[0].game, 7);
  EXPECT_EQ(queued[0].recording, "0 ESC\n500 5\n3000 y\n");
}

TEST(ScoreClient, RunsThatWaitAreSentAtTheNextStartWithTheSecretKept) {
  const ScratchFolder folder("score");
  {
    // The first client and its transport end with this block, so the folder is all the second
    // client can know them by.
    FakeTransport transport;
    ScoreClient client(transport, SetupIn(folder));
    StartedWithTicket(transport, client);
    PlayGame(client, "0 ESC\n500 5\n");
    transport.Answer("POST", "/api/runs", 0, "", "network is unreachable");
  }
  // The secret is its owner's alone to read.
  struct stat file {};
  ASSERT_EQ(stat((folder.Folder() / "score-players.json").c_str(), &file), 0);
  // The mask drops the file type bits that st_mode also holds. 0600 leaves reading and writing to
  // the owner and nothing to group or others.
  EXPECT_EQ(file.st_mode & 0777, 0600u);
  EXPECT_NE(folder.Read("score-players.json").find("s3cr3t-of-ann-0123456789"), std::string::npos);

  FakeTransport transport;
  ScoreClient client(transport, SetupIn(folder));
  client.Start();
  transport.Answer("POST", "/api/games", 201, R"({"game": 8, "seed": 5, "issued": 2})");
  // The player is known: the run from before goes first, on its own ticket.
  const ScoreRequest sent =
      transport.Answer("POST", "/api/runs", 202, R"({"run": 4, "status": "pending"})");
  EXPECT_EQ(sent.bearer, "s3cr3t-of-ann-0123456789");
  // The body names game 7, the ticket the recording was played on, although this start was just
  // given game 8.
  EXPECT_EQ(sent.body, R"({"game":7,"recording":"0 ESC\n500 5\n"})");
  EXPECT_TRUE(ScoreStore(folder.Folder().string(), Server).Queued().empty());
  transport.Answer("GET", "/api/runs/4", 200,
                   R"({"status": "verified", "games": [{"skill": 5, "score": 17}]})");
  // The answer before this one names no data, so the query leaves that part out.
  transport.Answer("GET", "/api/scores?skill=5", 200,
                   R"({"scores": [{"rank": 1, "run": 4, "score": 17}]})");
  EXPECT_EQ(AllNotices(client), std::vector<std::string>{"verified: 1st of skill 5"});
  // Another server's runs and player are its own.
  EXPECT_FALSE(ScoreStore(folder.Folder().string(), "https://elsewhere.example").Player());
}

// Without a secret no run can be sent, whether the name was never asked about or was turned down.
// The game is queued all the same, and the problem is told once, not again at the game's end.
TEST(ScoreClient, ThePlayersNameProblemsAreToldAndTheGamesWait) {
  struct Case {
    const char* what;
    const char* name;
    int status;  // to POST /api/players; 0: not asked
    const char* body;
    const char* notice;
  };
  const Case cases[] = {
      {"no name", "", 0, "", "score server: no player name is set: your games wait to be sent"},
      {"a name taken", "Bob", 409, R"({"error": "the name is taken"})",
       "score server: the name \"Bob\" is taken: choose another player name"},
      {"a name refused", "\x01", 400, R"({"error": "a name is 1 to 20 printable characters"})",
       "score server: the player name is refused (it answered 400: a name is 1 to 20 printable "
       "characters)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchFolder folder("score");
    FakeTransport transport;
    ScoreClient client(transport, SetupIn(folder, c.name));
    StartedWithTicket(transport, client, false);
    if (c.status) transport.Answer("POST", "/api/players", c.status, c.body);
    PlayGame(client, "0 ESC\n500 5\n");
    EXPECT_FALSE(transport.Waiting());
    EXPECT_EQ(AllNotices(client), std::vector<std::string>{c.notice});
    EXPECT_EQ(ScoreStore(folder.Folder().string(), Server).Queued().size(), 1u);
  }
}

// A 401 makes the client register again under the same name and repeat the run with the new
// secret. The store must hold the new one too, or the next start would send the old; the player is
// told nothing.
TEST(ScoreClient, ASecretTheServerNoLongerKnowsIsReplacedOnceAndTheRunSentAgain) {
  const ScratchFolder folder("score");
  FakeTransport transport;
  ScoreClient client(transport, SetupIn(folder));
  StartedWithTicket(transport, client);
  PlayGame(client, "0 ESC\n500 5\n");
  transport.Answer("POST", "/api/runs", 401, R"({"error": "unknown secret"})");
  transport.Answer("POST", "/api/players", 201, R"({"player": 2, "secret": "the-new-one"})");
  const ScoreRequest sent =
      transport.Answer("POST", "/api/runs", 202, R"({"run": 5, "status": "pending"})");
  EXPECT_EQ(sent.bearer, "the-new-one");
  EXPECT_EQ(ScoreStore(folder.Folder().string(), Server).Player()->secret, "the-new-one");
  EXPECT_TRUE(AllNotices(client).empty());
}

// Seed is asked before the answer arrives, so the game is already on another seed than the
// ticket's 99. A recording of it would not fit the ticket, so the client drops the ticket for
// good, though it still registers the player.
TEST(ScoreClient, ATicketTooLateIsNotUsed) {
  const ScratchFolder folder("score");
  FakeTransport transport;
  ScoreClient client(transport, SetupIn(folder));
  client.Start();
  EXPECT_EQ(client.Seed(0), std::nullopt);
  transport.Answer("POST", "/api/games", 201, R"({"game": 7, "seed": 99, "issued": 1})");
  EXPECT_EQ(client.Seed(0), std::nullopt) << "the game began on the clock's seed";
  EXPECT_EQ(AllNotices(client),
            std::vector<std::string>{"score server: no ticket within 0 s: this run's games are "
                                     "not sent"});
  transport.Answer("POST", "/api/players", 201, R"({"player": 1, "secret": "s"})");
  PlayGame(client, "0 ESC\n");
  EXPECT_FALSE(transport.Waiting());
}

// The last digit decides the ending except for numbers whose last two digits are 11 to 13: 21
// gives "21st", but 111 gives "111th" and 1013, ending in 13, gives "1013th".
TEST(ScoreClient, OrdinalsReadAsWords) {
  const std::pair<long long, const char*> cases[] = {
      {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},     {11, "11th"},
      {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},   {23, "23rd"},
      {100, "100th"}, {101, "101st"}, {111, "111th"}, {112, "112th"}, {1013, "1013th"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(Ordinal(number), text) << number;
}

}  // namespace
