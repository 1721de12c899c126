// Many clients sending runs at once, for the load test and the bench:
// every run sent until the server answers it (a server killed and started
// again on the same port is asked again: the same recording is the same
// run), with the time each answer took.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct LoadPlan {
  int clients = 50;
  int runs = 1000;  // in all
  // The recording a client sends on a ticket with this seed; made before
  // any is sent, one at a time (it may play the game in this process).
  std::function<std::string(unsigned long long seed)> recording;
  // Told each time another run has been answered 202 (from the client's
  // thread): the load test kills the server here.
  std::function<void(int answered)> answered;
};

struct LoadOutcome {
  std::vector<long long> runs;   // every run answered 202, each once
  std::vector<double> answerMs;  // how long each 202 took
  int retries = 0;               // requests sent again: no answer, or 5xx
  double prepareSeconds = 0;     // the tickets and recordings made before
  double sendSeconds = 0;        // from the first run sent to the last answered
  bool complete = false;         // every run answered before the deadline
};

LoadOutcome SendLoad(int port, const LoadPlan& plan);

// The p-th percentile (0..100) of the values.
double Percentile(std::vector<double> values, double p);
