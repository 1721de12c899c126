/*
 * Puts load on a running score server and measures how it answers. Players, tickets and recordings
 * are made first, one after another, so that the timed part only sends finished bodies. Client
 * threads then draw jobs from one shared counter and repeat a request while the server is down or
 * busy. Distinct run numbers decide at the end whether everything arrived.
 */
#include "load_clients.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "server_process.h"
#include "server_runs.h"

using nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

// A server killed and started again takes a while to listen: every
// request is tried again until this long has passed.
constexpr auto MostWait = std::chrono::seconds(120);

struct Job {
  std::string secret;
  long long ticket = 0;
  std::string body;
};

// Asks until the answer is the status wanted, or a refusal that asking
// again will not change; the answer, and how long the last try took.
HttpAnswer Until(int port, const std::string& target, const std::string& body,
                 const std::string& secret, int wanted, double* ms, std::atomic<int>* retries) {
  // The deadline is looked at only after a try, so at least one request is made, and the last may
  // end past it.
  const auto deadline = Clock::now() + MostWait;
  HttpAnswer answer;
  for (;;) {
    const auto start = Clock::now();
    // The time is overwritten on each try, so failed tries and the pauses between them don't count
    // towards the answer time.
    answer = Request(port, "POST", target, body, secret);
    *ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Status 0 means no answer came, as when the server is down. Like a 5xx or 429 it may pass,
    // while other refusals are final.
    const bool again = answer.status == 0 || answer.status >= 500 || answer.status == 429;
    if (!again || answer.status == wanted || Clock::now() > deadline) return answer;
    ++*retries;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Every ticket and recording, before the clock starts.
std::vector<Job> Prepare(int port, const LoadPlan& plan, std::atomic<int>* retries) {
  // One entry per client, even after a failed request, which keeps the index r % clients below in
  // range. The plan needs at least one client.
  std::vector<std::string> secrets;
  double ms = 0;
  for (int c = 0; c < plan.clients; ++c) {
    const HttpAnswer player =
        Until(port, "/api/players", json{{"name", "load " + std::to_string(c)}}.dump(), "", 201,
              &ms, retries);
    secrets.push_back(Field(player.body, "secret"));
  }
  std::vector<Job> jobs;
  for (int r = 0; r < plan.runs; ++r) {
    const HttpAnswer ticket = Until(port, "/api/games", "", "", 201, &ms, retries);
    // Parsing without exceptions turns a bad body into a value that is no object. That run is
    // skipped, and the outcome then can't be complete.
    const json parsed = json::parse(ticket.body, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("game")) continue;
    const long long id = parsed["game"].get<long long>();
    const std::string recording = plan.recording(parsed["seed"].get<unsigned long long>());
    // Runs go round the players: with 10 clients, run 23 belongs to player 3. Whichever thread is
    // free sends it.
    jobs.push_back({secrets[static_cast<std::size_t>(r % plan.clients)], id,
                    json{{"game", id}, {"recording", recording}}.dump()});
  }
  return jobs;
}

}  // namespace

LoadOutcome SendLoad(int port, const LoadPlan& plan) {
  LoadOutcome outcome;
  std::atomic<int> retries{0};
  const auto prepared = Clock::now();
  const std::vector<Job> jobs = Prepare(port, plan, &retries);
  outcome.prepareSeconds = std::chrono::duration<double>(Clock::now() - prepared).count();
  std::mutex mutex;
  std::atomic<std::size_t> next{0};
  std::atomic<int> answered{0};
  const auto start = Clock::now();
  std::vector<std::thread> clients;
  clients.reserve(static_cast<std::size_t>(plan.clients));
  for (int c = 0; c < plan.clients; ++c) {
    clients.emplace_back([&] {
      // The atomic increment hands each index to one thread only, so a slow answer holds up no
      // other thread's jobs.
      for (std::size_t j = next++; j < jobs.size(); j = next++) {
        double ms = 0;
        const HttpAnswer sent =
            Until(port, "/api/runs", jobs[j].body, jobs[j].secret, 202, &ms, &retries);
        if (sent.status != 202) continue;
        {
          // The lock covers just the two lists and is released before the callback, which may take
          // long, for instance to restart the server.
          const std::lock_guard lock(mutex);
          outcome.runs.push_back(RunNumber(sent));
          outcome.answerMs.push_back(ms);
        }
        // Each count is passed on exactly once, so a callback that waits for, say, 30 acts a
        // single time.
        if (plan.answered) plan.answered(++answered);
      }
    });
  }
  // The threads use this function's locals by reference, so they must all end before the results
  // are read.
  for (std::thread& client : clients) client.join();
  outcome.sendSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  // Sorting puts equal numbers side by side, as unique needs. The answer times are not thinned out
  // with them.
  std::sort(outcome.runs.begin(), outcome.runs.end());
  outcome.runs.erase(std::unique(outcome.runs.begin(), outcome.runs.end()), outcome.runs.end());
  outcome.retries = retries;
  outcome.complete = static_cast<int>(outcome.runs.size()) == plan.runs;
  return outcome;
}

double Percentile(std::vector<double> values, double p) {
  // Besides giving a result for no values, this keeps size() - 1 below from wrapping round.
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Takes the nearest value without interpolating: for p = 50 and four values, 0.5 * 3 = 1.5
  // rounds to 2, the third smallest.
  const auto at =
      static_cast<std::size_t>(std::lround(p / 100.0 * static_cast<double>(values.size() - 1)));
  return values[std::min(at, values.size() - 1)];
}
