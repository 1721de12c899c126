/*
 * Sends score requests one after another from a worker thread and hands each answer to its
 * callback there. MakeHttpTransport checks the address, then loads the module, and only then
 * starts the thread. Send puts a request in a queue that the lock guards; Run takes it out, waits
 * its delay and fetches with the lock released. Destroying the transport stops the thread, cuts
 * short a running fetch and drops what is still queued.
 */
#include "platform/net/http_transport.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/machine/loaded_module.h"
#include "platform/net/http_module.h"
#include "platform/net/server_address.h"

namespace {

// The module's entry point, from the first folder whose module loads; it
// stays loaded for the program's life, as its code runs on the
// transport's thread (loading it again only counts it again).
HttpModuleFetch LoadModule(const std::vector<std::string>& folders, std::string* why) {
  std::string failure;
  const std::vector<void*> entries =
      LoadModuleEntries(folders, HttpModuleFile, "HTTP module", FLONKARD_HTTP_MODULE_BUILD,
                        HttpModuleBuildId, {FLONKARD_HTTP_MODULE_FETCH}, &failure);
  if (!entries.empty()) return reinterpret_cast<HttpModuleFetch>(entries[0]);
  *why = failure.empty() ? std::string("this build has no score client: its HTTP module (") +
                               HttpModuleFile + ") is not installed"
                         : "the HTTP module does not load: " + failure;
  return nullptr;
}

class HttpTransport final : public ScoreTransport {
 public:
  HttpTransport(std::string server, HttpModuleFetch fetch)
      : server_(std::move(server)), fetch_(fetch), thread_([this] { Run(); }) {}
  ~HttpTransport() override {
    {
      const std::lock_guard<std::mutex> held(lock_);
      // Set under the lock although it is atomic: otherwise Run could find it false, miss the
      // notify that follows, and sleep on while the join waits for it.
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  // Returns without waiting for the network. answered runs on the transport's thread, so it must
  // not destroy the transport, which would join itself; it is not called for a request that a stop
  // overtakes.
  void Send(ScoreRequest request, std::function<void(ScoreAnswer)> answered) override {
    {
      const std::lock_guard<std::mutex> held(lock_);
      queue_.emplace_back(std::move(request), std::move(answered));
    }
    wake_.notify_all();
  }

 private:
  // Each request in turn, after its pause; the answer is given outside
  // the lock, and may send the next request.
  void Run() {
    std::unique_lock<std::mutex> held(lock_);
    for (;;) {
      wake_.wait(held, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      auto [request, answered] = std::move(queue_.front());
      queue_.pop_front();
      // A later Send wakes this wait but does not end it, since only stop_ counts. Requests behind
      // wait too: one without delay, queued after one of 500 ms, goes out after that pause and
      // fetch.
      if (request.delayMs > 0 && wake_.wait_for(held, std::chrono::milliseconds(request.delayMs),
                                                [this] { return stop_.load(); }))
        return;
      held.unlock();
      ScoreAnswer answer;
      fetch_(server_ + request.path, request, stop_, &answer);
      if (stop_) return;
      answered(std::move(answer));
      held.lock();
    }
  }

  const std::string server_;
  const HttpModuleFetch fetch_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::pair<ScoreRequest, std::function<void(ScoreAnswer)>>> queue_;
  std::atomic<bool> stop_ = false;
  std::thread thread_;  // last: it runs over everything above
};

}  // namespace

std::unique_ptr<ScoreTransport> MakeHttpTransport(const std::string& server,
                                                  const std::vector<std::string>& moduleFolders,
                                                  std::string* why) {
  if (ScoreServerAddressRefused(server, why)) return nullptr;
  const HttpModuleFetch fetch = LoadModule(moduleFolders, why);
  if (!fetch) return nullptr;
  std::string base = server;
  while (base.ends_with('/')) base.pop_back();
  return std::make_unique<HttpTransport>(std::move(base), fetch);
}
