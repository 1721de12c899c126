// The score server's API, JSON over HTTP (docs/server.md), and its pages:
// each request to its handler, every failure one {"error": ...} line to
// the client and its detail in the server's log.
#pragma once

#include <cstdint>
#include <string>

#include "server/http_server.h"
#include "server/rate_limits.h"
#include "server/run_intake.h"
#include "server/site_files.h"
#include "server/storage.h"
#include "server/verifier.h"

struct ApiSettings {
  IntakeRules intake;
  std::int64_t mostGameMs = 4LL * 3600 * 1000;
  int addressPerMinute = 120;  // POSTs from one address; 0: no limit
  int playerPerMinute = 30;    // runs from one player; 0: no limit
};

class ScoreApi {
 public:
  ScoreApi(Storage& storage, Verifier& verifier, const SiteFiles& site, ApiSettings settings);
  HttpResponse Handle(const HttpRequest& request);

 private:
  HttpResponse Route(const HttpRequest& request);
  HttpResponse NewPlayer(const HttpRequest& request);
  HttpResponse NewTicket();
  HttpResponse NewRun(const HttpRequest& request);
  HttpResponse RunState(const std::string& id);
  HttpResponse NewDataSet(const HttpRequest& request);
  HttpResponse Scores(const HttpRequest& request);
  HttpResponse Table();
  HttpResponse Play(const std::string& name);

  Storage& storage_;
  Verifier& verifier_;
  const SiteFiles& site_;
  ApiSettings settings_;
  RateLimits byAddress_;
  RateLimits byPlayer_;
};

// Whether name may be a player's: 1 to 20 printable ASCII characters, not
// only blanks. The key it is unique by (ignoring case) in *key.
bool PlayerName(const std::string& name, std::string* key);
