// How the score client reaches the score server: one request at a time,
// answered later. Each front end supplies its own: the window's over HTTP
// on a thread of its own, the page's by the browser's fetch() to the
// server it was served from. The client (score_client.h) decides what to
// ask and what the answers mean; the transport only carries them.
#pragma once

#include <functional>
#include <string>

// A request by its path under the server's address ("/api/games",
// "/api/runs/3", "/api/scores?skill=5&data=..."), which the transport
// knows.
struct ScoreRequest {
  std::string method;  // "GET" or "POST"
  std::string path;
  std::string body;    // JSON, for a POST (sent as application/json)
  std::string bearer;  // the player's secret, sent as "Authorization: Bearer ..."; empty: none
  // Sent this long after it is handed over: a poll's pause.
  int delayMs = 0;
};

struct ScoreAnswer {
  int status = 0;  // the HTTP status; 0: no answer, and failure says why
  std::string body;
  // One line for the player, never holding the secret.
  std::string failure;
};

class ScoreTransport {
 public:
  virtual ~ScoreTransport() = default;
  // Hands the request over and returns at once. answered is called once
  // with the answer, later (never from inside Send), on whatever thread
  // the transport answers on: the window's own network thread, the
  // browser's event loop. A transport destroyed before it answers never
  // calls it.
  virtual void Send(ScoreRequest request, std::function<void(ScoreAnswer)> answered) = 0;
};
