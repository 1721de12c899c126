#include "platform/host/score_client.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/host/score_store.h"

using nlohmann::json;

namespace {

// An answer's JSON object; an empty one for a body that is none.
json BodyOf(const ScoreAnswer& answer) {
  json body = json::parse(answer.body, nullptr, false);
  return body.is_object() ? body : json::object();
}

// What went wrong, in the server's words when it said any.
std::string Why(const ScoreAnswer& answer) {
  if (answer.status == 0) return answer.failure.empty() ? "no answer" : answer.failure;
  const json body = BodyOf(answer);
  const json error = body.value("error", json());
  std::string why = "it answered " + std::to_string(answer.status);
  if (error.is_string() && !error.get<std::string>().empty())
    why += ": " + error.get<std::string>();
  return why;
}

// No answer, an overloaded server or one that failed: worth trying again
// later, unlike a refusal of what was sent.
bool TryAgainLater(const ScoreAnswer& answer) {
  return answer.status == 0 || answer.status == 429 || answer.status >= 500;
}

long long NumberIn(const json& body, const char* name) {
  const json value = body.value(name, json());
  return value.is_number_integer() ? value.get<long long>() : 0;
}

std::string TextIn(const json& body, const char* name) {
  const json value = body.value(name, json());
  return value.is_string() ? value.get<std::string>() : std::string();
}

std::string Dumped(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The event of a trace line, after its time stamp.
std::string_view EventOf(std::string_view line) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return {};
  line.remove_prefix(space + 1);
  return line.substr(0, line.find(' '));
}

}  // namespace

std::string Ordinal(long long number) {
  const long long lastTwo = number % 100;
  const long long last = number % 10;
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    if (last == 1) suffix = "st";
    if (last == 2) suffix = "nd";
    if (last == 3) suffix = "rd";
  }
  return std::to_string(number) + suffix;
}

// Everything the client knows, under one lock: the transport answers on a
// thread of its own. The answers hold the core alive, so that one coming
// in as the client goes finds it still there.
struct ScoreClient::Core : std::enable_shared_from_this<Core> {
  Core(ScoreTransport& carrier, const ScoreClientSetup& setup)
      : transport(carrier), store(setup.folder, setup.server), name(setup.playerName) {}

  enum class Ticket { NotAsked, Asked, Held, None };
  enum class Player { Unknown, Known, Unusable };
  struct Poll {
    long long run;
    int tries;
  };
  struct Rank {
    long long run;
    int skill;
    long long score;
    std::string data;
  };
  // A request and what its answer does.
  struct Step {
    ScoreRequest request;
    void (Core::*answered)(const ScoreAnswer&);
  };

  ScoreTransport& transport;
  ScoreStore store;
  const std::string name;

  mutable std::mutex lock;
  std::condition_variable ticketCame;
  std::condition_variable settled;  // a request answered
  bool inFlight = false;
  bool closed = false;
  // The program ends: only what waits to be sent still goes.
  bool finishing = false;
  Ticket ticket = Ticket::NotAsked;
  long long game = 0;
  std::uint32_t seed = 0;
  Player player = Player::Unknown;
  std::string secret;
  bool registeredAgain = false;  // once the server forgot the secret
  std::deque<QueuedRun> queue;
  std::deque<Poll> polls;
  std::deque<Rank> ranks;
  // Nothing more is sent until the next game's end: the server could not
  // be reached, or it is overloaded.
  bool resting = false;
  bool toldOffline = false;
  std::vector<std::string> notices;

  void Say(std::string text) { notices.push_back(std::move(text)); }

  // Once a program run; what is waiting is sent after the next game.
  void Offline(const ScoreAnswer& answer) {
    resting = true;
    if (toldOffline) return;
    toldOffline = true;
    Say("score server offline (" + Why(answer) + "): your games wait to be sent");
  }

  // The next request, if one is due and none is out; under the lock.
  std::optional<Step> Next() {
    if (inFlight || closed) return std::nullopt;
    std::optional<Step> step = Choose();
    inFlight = step.has_value();
    return step;
  }

  std::optional<Step> Choose() {
    if (ticket == Ticket::NotAsked) {
      ticket = Ticket::Asked;
      return Step{{"POST", "/api/games", "{}", "", 0}, &Core::TicketAnswered};
    }
    if (resting) return std::nullopt;
    if (player == Player::Unknown) {
      if (name.empty()) {
        player = Player::Unusable;
        Say("score server: no player name is set: your games wait to be sent");
        return std::nullopt;
      }
      return Step{{"POST", "/api/players", Dumped({{"name", name}}), "", 0}, &Core::PlayerAnswered};
    }
    if (player == Player::Known && !queue.empty()) {
      const QueuedRun& run = queue.front();
      return Step{{"POST", "/api/runs", Dumped({{"game", run.game}, {"recording", run.recording}}),
                   secret, 0},
                  &Core::RunAnswered};
    }
    if (finishing) return std::nullopt;
    if (!ranks.empty()) {
      const Rank& rank = ranks.front();
      return Step{{"GET",
                   "/api/scores?skill=" + std::to_string(rank.skill) +
                       (rank.data.empty() ? "" : "&data=" + rank.data),
                   "", "", 0},
                  &Core::RankAnswered};
    }
    if (!polls.empty())
      return Step{{"GET", "/api/runs/" + std::to_string(polls.front().run), "", "", ScorePollMs},
                  &Core::PollAnswered};
    return std::nullopt;
  }

  void TicketAnswered(const ScoreAnswer& answer) {
    if (ticket != Ticket::Asked) return;  // too late: the game plays on the clock's seed
    const json body = BodyOf(answer);
    const json number = body.value("seed", json());
    game = NumberIn(body, "game");
    if (answer.status == 201 && game > 0 && number.is_number_unsigned() &&
        number.get<unsigned long long>() <= 0xFFFFFFFFull) {
      seed = static_cast<std::uint32_t>(number.get<unsigned long long>());
      ticket = Ticket::Held;
    } else {
      ticket = Ticket::None;
      if (TryAgainLater(answer)) {
        Offline(answer);
      } else {
        Say("score server: no ticket (" + Why(answer) + "): this run's games are not sent");
      }
    }
    ticketCame.notify_all();
  }

  void PlayerAnswered(const ScoreAnswer& answer) {
    const json body = BodyOf(answer);
    const std::string given = TextIn(body, "secret");
    if (answer.status == 201 && !given.empty()) {
      player = Player::Known;
      secret = given;
      std::string why;
      if (!store.KeepPlayer({name, secret}, &why))
        Say("score server: cannot keep your player's secret (" + why + ")");
      return;
    }
    if (TryAgainLater(answer)) return Offline(answer);
    player = Player::Unusable;
    if (answer.status == 409) {
      Say("score server: the name \"" + name + "\" is taken: choose another player name");
    } else {
      Say("score server: the player name is refused (" + Why(answer) + ")");
    }
  }

  void RunAnswered(const ScoreAnswer& answer) {
    const long long sent = queue.front().game;
    if (answer.status == 401 && !registeredAgain) {
      // The server's database is not the one that knew the secret.
      registeredAgain = true;
      store.ForgetPlayer();
      player = Player::Unknown;
      secret.clear();
      return;
    }
    if (TryAgainLater(answer)) return Offline(answer);
    queue.pop_front();
    store.Unqueue(sent);
    const json body = BodyOf(answer);
    const long long run = NumberIn(body, "run");
    if (answer.status != 202 || run <= 0) {
      Say("score server: a game was not taken (" + Why(answer) + ")");
      return;
    }
    if (TextIn(body, "status") == "rejected") {
      Say("not ranked: " + TextIn(body, "reason"));
      return;
    }
    // A later game of the same run asks afresh.
    std::erase_if(polls, [run](const Poll& poll) { return poll.run == run; });
    polls.push_back({run, 0});
  }

  void PollAnswered(const ScoreAnswer& answer) {
    Poll poll = polls.front();
    polls.pop_front();
    if (TryAgainLater(answer)) {
      polls.push_back(poll);
      return Offline(answer);
    }
    const json body = BodyOf(answer);
    const std::string status = TextIn(body, "status");
    if (answer.status != 200) {
      Say("score server: cannot tell what became of a game (" + Why(answer) + ")");
    } else if (status == "pending") {
      if (++poll.tries < ScorePollTries) {
        polls.push_back(poll);
      } else {
        Say("sent: the score server has not replayed it yet");
      }
    } else if (status == "rejected") {
      Say("not ranked: " + TextIn(body, "reason"));
    } else if (status == "verified") {
      const json games = body.value("games", json());
      if (!games.is_array() || games.empty() || !games.back().is_object()) {
        Say("verified");
        return;
      }
      const json& last = games.back();
      ranks.push_back({poll.run, static_cast<int>(NumberIn(last, "skill")), NumberIn(last, "score"),
                       TextIn(body, "data")});
    }
  }

  void RankAnswered(const ScoreAnswer& answer) {
    const Rank rank = ranks.front();
    ranks.pop_front();
    const std::string skill = "skill " + std::to_string(rank.skill);
    const json scores = BodyOf(answer).value("scores", json());
    if (answer.status == 200 && scores.is_array()) {
      for (const json& entry : scores) {
        // The table holds the player's best of the level: an earlier game
        // of the same run, perhaps.
        if (!entry.is_object() || NumberIn(entry, "run") != rank.run ||
            NumberIn(entry, "score") != rank.score)
          continue;
        Say("verified: " + Ordinal(NumberIn(entry, "rank")) + " of " + skill);
        return;
      }
    }
    // Not the player's best of the level, or far down the table.
    Say("verified: " + std::to_string(rank.score) + " at " + skill);
  }

  // Hands over the next request, outside the lock (a transport may take
  // its time to take it); from an answer too, on the transport's thread.
  void Pump(std::unique_lock<std::mutex> held) {
    std::optional<Step> step = Next();
    held.unlock();
    if (!step) return;
    transport.Send(step->request, [core = shared_from_this(),
                                   answered = step->answered](const ScoreAnswer& answer) {
      std::unique_lock<std::mutex> hold(core->lock);
      core->inFlight = false;
      (core.get()->*answered)(answer);
      core->Pump(std::move(hold));
    });
  }

  void GameEnded(const std::string& recording) {
    std::unique_lock<std::mutex> held(lock);
    if (ticket != Ticket::Held) return;
    const QueuedRun run{game, recording};
    std::string why;
    if (!store.Queue(run, &why)) Say("score server: cannot keep the game to send (" + why + ")");
    std::erase_if(queue, [this](const QueuedRun& each) { return each.game == game; });
    queue.push_back(run);
    resting = false;
    Pump(std::move(held));
  }
};

ScoreClient::ScoreClient(ScoreTransport& transport, const ScoreClientSetup& setup)
    : core_(std::make_shared<Core>(transport, setup)) {}

ScoreClient::~ScoreClient() {
  const std::lock_guard<std::mutex> held(core_->lock);
  core_->closed = true;
}

void ScoreClient::Start() {
  std::unique_lock<std::mutex> held(core_->lock);
  if (std::optional<KeptPlayer> kept = core_->store.Player();
      kept && kept->name == core_->name && !core_->name.empty()) {
    core_->player = Core::Player::Known;
    core_->secret = kept->secret;
  }
  for (QueuedRun& run : core_->store.Queued()) core_->queue.push_back(std::move(run));
  core_->Pump(std::move(held));
}

std::optional<std::uint32_t> ScoreClient::Seed(int waitMs) {
  std::unique_lock<std::mutex> held(core_->lock);
  core_->ticketCame.wait_for(held, std::chrono::milliseconds(waitMs),
                             [this] { return core_->ticket != Core::Ticket::Asked; });
  if (core_->ticket == Core::Ticket::Held) return core_->seed;
  if (core_->ticket == Core::Ticket::Asked) {
    core_->ticket = Core::Ticket::None;
    core_->Say("score server: no ticket within " + std::to_string(waitMs / 1000) +
               " s: this run's games are not sent");
  }
  return std::nullopt;
}

void ScoreClient::Recorded(std::string_view line) {
  recording_ += line;
}

void ScoreClient::Traced(std::string_view line) {
  const std::string_view event = EventOf(line);
  if (event == "game") inGame_ = true;
  if (event == "end") {
    inGame_ = false;
    endedOne_ = true;
    core_->GameEnded(recording_);
  }
  // The no to "Play again": the whole recording once more, so that the
  // server's copy, which anyone may watch, ends where the player left.
  // Any other way out, a window closed in the middle of a game say, would
  // make the run one that does not end where a game ended.
  if (event == "exit" && line.ends_with(" exit 0") && endedOne_ && !inGame_ &&
      (recording_.ends_with(" N\n") || recording_.ends_with(" n\n")))
    core_->GameEnded(recording_);
}

void ScoreClient::Finish(int waitMs) {
  std::unique_lock<std::mutex> held(core_->lock);
  core_->finishing = true;
  core_->settled.wait_for(held, std::chrono::milliseconds(waitMs), [this] {
    return !core_->inFlight &&
           (core_->queue.empty() || core_->resting || core_->player != Core::Player::Known);
  });
}

std::vector<std::string> ScoreClient::TakeNotices() {
  const std::lock_guard<std::mutex> held(core_->lock);
  return std::exchange(core_->notices, {});
}

bool ScoreClient::Busy() const {
  const std::lock_guard<std::mutex> held(core_->lock);
  return core_->inFlight;
}
