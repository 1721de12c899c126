/*
 * Turns an HTTP request into a storage or verifier call and the result into JSON, a page or a
 * file. Handle limits the POSTs and passes the request to Route, which picks the handler by path
 * and method. Handlers report a failure by throwing ApiFailure, which Handle turns into the error
 * answer, so they return only on success. Database work runs inside Transact, and the verifier is
 * called outside it.
 */
#include "server/score_api.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "server/data_sets.h"
#include "server/score_page.h"
#include "server/secrets.h"
#include "server/submission.h"

using nlohmann::json;

namespace {

// The request could not be answered; the detail stays in the log.
class ApiFailure : public std::runtime_error {
 public:
  // The message goes to the client as well as to the log, so it must hold nothing private.
  ApiFailure(int code, const std::string& message) : std::runtime_error(message), status(code) {}
  int status;
};

HttpResponse Json(int status, const json& body) {
  HttpResponse response;
  response.status = status;
  // Without the replace handler dump would throw on text that is not valid UTF-8; here bad bytes
  // become replacement characters.
  response.body = body.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
  return response;
}

json ParsedObject(const std::string& body) {
  // The false turns off exceptions: broken JSON gives a discarded value, which is no object, so
  // both cases end in the same 400.
  json parsed = json::parse(body, nullptr, false);
  if (!parsed.is_object()) throw ApiFailure(400, "the body is no JSON object");
  return parsed;
}

std::string TextField(const json& body, const char* name) {
  const auto field = body.find(name);
  if (field == body.end() || !field->is_string())
    throw ApiFailure(400, std::string("\"") + name + "\" must be text");
  return field->get<std::string>();
}

// A whole number in an address (an id, a skill level): digits only.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
  // At most 15 digits always fit in 64 bits, so stoll below cannot throw. Signs, blanks and the
  // empty text are refused too.
  if (text.empty() || text.size() > 15) return std::nullopt;
  for (const char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoll(text);
}

json GamesJson(const std::vector<GameRow>& games) {
  json list = json::array();
  for (const GameRow& game : games)
    list.push_back({{"skill", game.skill}, {"score", game.score}, {"ms", game.endMs}});
  return list;
}

}  // namespace

// Builds the key while it checks: Ann and ANN both give ann, and blanks are kept as they are. The
// key is meaningful only when the result is true, since a bad character leaves it half built.
bool PlayerName(const std::string& name, std::string* key) {
  if (name.empty() || name.size() > 20) return false;
  bool seen = false;
  key->clear();
  for (const char c : name) {
    if (c < 32 || c > 126) return false;
    seen |= c != ' ';
    *key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return seen;
}

// Members are initialised in the order the class declares them, so settings_ must stay declared
// above the two limits, which read it after the parameter has been moved from.
ScoreApi::ScoreApi(Storage& storage, Verifier& verifier, const SiteFiles& site,
                   ApiSettings settings)
    : storage_(storage),
      verifier_(verifier),
      site_(site),
      settings_(std::move(settings)),
      byAddress_(settings_.addressPerMinute),
      byPlayer_(settings_.playerPerMinute) {}

HttpResponse ScoreApi::Handle(const HttpRequest& request) {
  try {
    if (request.method == "POST") {
      int wait = 0;
      // Counted before routing, so a POST to an unknown address uses up the allowance as well. GET
      // and HEAD are not counted.
      if (!byAddress_.Allow(request.address, &wait)) {
        HttpResponse busy = ErrorResponse(429, "too many requests: try again later");
        busy.headers.emplace_back("Retry-After", std::to_string(wait));
        return busy;
      }
    }
    return Route(request);
  } catch (const ApiFailure& failure) {
    // This handler must stand before the one for std::exception, from which ApiFailure derives;
    // otherwise each 404 or 400 would become a 500.
    std::fprintf(stderr, "flonkard-server: %s %s from %s: %d %s\n", request.method.c_str(),
                 request.path.c_str(), request.address.c_str(), failure.status, failure.what());
    HttpResponse response = ErrorResponse(failure.status, failure.what());
    // The wait that NewRun measured does not travel with the exception, so a player's limit is
    // answered with a fixed minute.
    if (failure.status == 429) response.headers.emplace_back("Retry-After", "60");
    return response;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "flonkard-server: %s %s from %s: 500 %s\n", request.method.c_str(),
                 request.path.c_str(), request.address.c_str(), error.what());
    // An unexpected exception may tell of the database or the system, so the client gets only a
    // general sentence.
    return ErrorResponse(500, "the server failed to answer; it has said why in its log");
  }
}

// Tests path and method together; a request that matches none falls through to the end, where a
// known path gives 405 and any other 404. A new address must therefore be added to known as well,
// or a wrong method on it would be answered as if it did not exist.
HttpResponse ScoreApi::Route(const HttpRequest& request) {
  const std::string& path = request.path;
  const bool get = request.method == "GET" || request.method == "HEAD";
  const bool post = request.method == "POST";
  if (path == "/api/players" && post) return NewPlayer(request);
  if (path == "/api/games" && post) return NewTicket();
  if (path == "/api/runs" && post) return NewRun(request);
  if (path == "/api/data" && post) return NewDataSet(request);
  if (path == "/api/scores" && get) return Scores(request);
  // 10 is the length of the prefix, so /api/runs/12 passes on 12; the 6 for /play/ below works the
  // same way.
  if (path.starts_with("/api/runs/") && get) return RunState(path.substr(10));
  if (path == "/" && get) return Table();
  if (path == "/play") {
    HttpResponse moved;
    moved.status = 301;
    // The closing slash matters: a browser resolves the page's relative links against /play/ and
    // not against the root.
    moved.headers.emplace_back("Location", "/play/");
    return moved;
  }
  if (path.starts_with("/play/") && get) return Play(path.substr(6));
  const bool known = path == "/api/players" || path == "/api/games" || path == "/api/runs" ||
                     path == "/api/data" || path == "/api/scores" || path == "/" ||
                     path.starts_with("/api/runs/") || path.starts_with("/play/");
  if (known) throw ApiFailure(405, "this address does not take " + request.method.substr(0, 10));
  throw ApiFailure(404, "there is nothing at this address");
}

HttpResponse ScoreApi::NewPlayer(const HttpRequest& request) {
  const json body = ParsedObject(request.body);
  const std::string name = TextField(body, "name");
  std::string key;
  if (!PlayerName(name, &key))
    throw ApiFailure(400, "a name is 1 to 20 printable ASCII characters, not only blanks");
  // The plain secret exists only here and in the answer; storage receives its hash, so it cannot
  // be shown again later.
  const std::string secret = NewSecret();
  const std::optional<std::int64_t> id = storage_.Transact(
      [&](StorageQueries& q) { return q.InsertPlayer(name, key, SecretHash(secret), NowMs()); });
  // No id from InsertPlayer is taken to mean that the key is in use.
  if (!id) throw ApiFailure(409, "that name is taken");
  return Json(201, {{"player", *id}, {"secret", secret}});
}

HttpResponse ScoreApi::NewTicket() {
  const std::uint32_t seed = NewSeed();
  const std::int64_t issued = NowMs();
  // The seed is stored with the ticket because TakeRun later compares it with the one in the
  // recording.
  const std::int64_t id =
      storage_.Transact([&](StorageQueries& q) { return q.InsertTicket(seed, issued); });
  return Json(201, {{"game", id}, {"seed", seed}, {"issued", issued}});
}

// Checks run in order: secret, the player's rate, the form of the recording, then the ticket
// inside TakeRun. The rate comes before parsing, so a malformed recording counts against the
// player too.
HttpResponse ScoreApi::NewRun(const HttpRequest& request) {
  constexpr std::string_view Bearer = "Bearer ";
  if (!request.authorization.starts_with(Bearer))
    throw ApiFailure(401, "a run is sent with \"Authorization: Bearer SECRET\"");
  // The database holds only hashes, so the secret is hashed first and the player is looked up by
  // the result.
  const std::string hash = SecretHash(request.authorization.substr(Bearer.size()));
  const std::optional<std::int64_t> player =
      storage_.Transact([&](StorageQueries& q) { return q.PlayerBySecret(hash); });
  if (!player) throw ApiFailure(401, "that secret is no player's");
  int wait = 0;
  if (!byPlayer_.Allow(std::to_string(*player), &wait))
    throw ApiFailure(429, "too many runs from this player: try again later");
  Submission submission;
  std::string error;
  if (!ParseSubmission(request.body, settings_.mostGameMs, &submission, &error))
    throw ApiFailure(400, error);
  const std::int64_t now = NowMs();
  const Intake intake = storage_.Transact(
      [&](StorageQueries& q) { return TakeRun(q, submission, *player, now, settings_.intake); });
  if (!intake.error.empty()) throw ApiFailure(intake.httpStatus, intake.error);
  // Woken only once Transact has returned, so that the verifier does not look for the run while it
  // is still being stored.
  if (intake.fresh) verifier_.Wake();
  // A run rejected before its replay also gets 202, with its status and reason in the body; only a
  // run that was not taken in is an error.
  json answer = {{"run", intake.run}, {"status", StatusWord(intake.status)}};
  if (!intake.reason.empty()) answer["reason"] = intake.reason;
  return Json(202, answer);
}

// Asks for no secret: whoever knows the number can read the run and its recording.
HttpResponse ScoreApi::RunState(const std::string& id) {
  const std::optional<std::int64_t> number = WholeNumber(id);
  if (!number) throw ApiFailure(404, "a run is known by its number");
  const std::optional<RunRow> run =
      storage_.Transact([&](StorageQueries& q) { return q.Run(*number); });
  if (!run) throw ApiFailure(404, "there is no such run");
  return Json(200, {{"run", run->id},
                    {"status", StatusWord(run->status)},
                    {"reason", run->reason},
                    {"data", run->data},
                    {"games", GamesJson(run->games)},
                    {"recording", run->recording}});
}

HttpResponse ScoreApi::NewDataSet(const HttpRequest& request) {
  const json body = ParsedObject(request.body);
  const DataFiles files{TextField(body, "ini"), TextField(body, "board"),
                        TextField(body, "figures")};
  // The fingerprint comes from the files themselves, so sending a known set again skips the check
  // and gets the same answer.
  const std::string fingerprint = FingerprintOf(files);
  const bool known =
      storage_.Transact([&](StorageQueries& q) { return q.DataSet(fingerprint).has_value(); });
  if (!known) {
    // The check is kept out of both transactions, so that neither stays open while it runs.
    const ReplayAnswer check = verifier_.CheckData(files);
    // A failure of the server's own is 503 and worth another try; one caused by the files is 422.
    if (check.ours) throw ApiFailure(503, check.failure + ": try again later");
    if (!check.failure.empty()) throw ApiFailure(422, "the data check failed: " + check.failure);
    if (!check.checkLines.empty()) {
      std::string said = "the data check found " + std::to_string(check.checkLines.size()) +
                         " problem(s): " + check.checkLines.front();
      // Only the first problem is quoted, and the whole message is cut at 300 bytes.
      throw ApiFailure(422, said.substr(0, 300));
    }
    storage_.Transact([&](StorageQueries& q) {
      q.InsertDataSet({fingerprint, files.ini, files.board, files.figures}, NowMs());
    });
  }
  return Json(201, {{"data", fingerprint}});
}

HttpResponse ScoreApi::Scores(const HttpRequest& request) {
  const auto skillText = request.query.find("skill");
  const std::optional<std::int64_t> skill =
      skillText == request.query.end() ? std::nullopt : WholeNumber(skillText->second);
  // Covers a missing skill, one that is not a number and one out of range. The cast to int below
  // relies on it.
  if (!skill || *skill < 1 || *skill > 9) throw ApiFailure(400, "skill must be 1 to 9");
  std::string data = settings_.intake.defaultData;
  if (const auto given = request.query.find("data"); given != request.query.end()) {
    if (!IsFingerprint(given->second))
      throw ApiFailure(400, "data must be a data set's fingerprint");
    data = given->second;
  }
  const std::vector<ScoreRow> rows = storage_.Transact(
      [&](StorageQueries& q) { return q.BestScores(static_cast<int>(*skill), data, 100); });
  // Ranks count up from 1 in the order BestScores gives, so rows with equal scores still get
  // different ranks.
  json scores = json::array();
  int rank = 0;
  for (const ScoreRow& row : rows)
    scores.push_back({{"rank", ++rank},
                      {"name", row.name},
                      {"score", row.score},
                      {"run", row.run},
                      {"when", WhenText(row.whenMs)}});
  return Json(200, {{"scores", scores}});
}

HttpResponse ScoreApi::Table() {
  std::vector<SkillTable> tables;
  // The nine skill levels are read in one transaction, ten rows each, from the default data set
  // only.
  storage_.Transact([&](StorageQueries& q) {
    for (int skill = 1; skill <= 9; ++skill)
      tables.push_back({skill, q.BestScores(skill, settings_.intake.defaultData, 10)});
  });
  HttpResponse page;
  page.contentType = "text/html; charset=utf-8";
  page.body = ScorePage(tables, !site_.Empty());
  return page;
}

HttpResponse ScoreApi::Play(const std::string& name) {
  // A run's recording, for the page's replay player: looked up by number.
  if (name.starts_with("run-") && name.ends_with(".keys")) {
    // 9 is the length of run- and .keys together: run-12.keys has 11 characters, which leaves the
    // 2 of the number. The two parts cannot overlap, so the subtraction does not go below zero;
    // run-.keys gives an empty number and a 404.
    const std::optional<std::int64_t> number = WholeNumber(name.substr(4, name.size() - 9));
    const std::optional<RunRow> run =
        number ? storage_.Transact([&](StorageQueries& q) { return q.Run(*number); })
               : std::nullopt;
    if (!run) throw ApiFailure(404, "there is no such run");
    HttpResponse recording;
    recording.contentType = ContentTypeOf(name);
    recording.body = run->recording;
    return recording;
  }
  // The site's own copy says a page has no score server; the page served
  // from here hears that it has one, the server it came from.
  if (name == "score_server.json") return Json(200, {{"scores", true}});
  const SiteFile* file = site_.Find(name);
  if (!file) throw ApiFailure(404, "there is nothing at this address");
  HttpResponse response;
  response.contentType = file->contentType;
  response.body = file->bytes;
  return response;
}
