// The window's transport: the addresses it sends a player's secret to, a
// request where nothing listens answered plainly and soon, and a pending
// request dropped at once when the transport goes. On Windows there is no
// transport yet, and it says so in one line.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <chrono>
#include <future>
#include <string>

#include "platform/net/http_transport.h"
#include "platform/net/server_address.h"

namespace {

TEST(ScoreServerAddress, OnlyHttpsLeavesThisMachine) {
  struct Case {
    const char* address;
    const char* refusal;  // a part of the reason; null: taken
  };
  const Case cases[] = {
      {"https://scores.example.org", nullptr},
      {"https://scores.example.org:8443/flonkard/", nullptr},
      {"http://127.0.0.1:8080", nullptr},
      {"http://127.0.0.53/", nullptr},
      {"http://localhost:8080/", nullptr},
      {"http://[::1]:9000", nullptr},
      {"http://scores.example.org", "use https://"},
      {"http://127.0.0.1.example.org:8080", "use https://"},
      {"http://127.example.org", "use https://"},
      {"http://[::2]:80", "use https://"},
      {"ftp://scores.example.org", "begins with https://"},
      {"scores.example.org", "begins with https://"},
      {"", "begins with https://"},
      {"https://", "without a name"},
      {"https://ann:secret@scores.example.org", "without a name"},
      {"https://scores.example.org/?skill=1", "without a name"},
      {"https://scores.example.org/a b", "blanks"},
      {"https://scores.example.org/\n", "blanks"},
  };
  for (const Case& c : cases) {
    std::string why;
    const bool refused = ScoreServerAddressRefused(c.address, &why);
    EXPECT_EQ(refused, c.refusal != nullptr) << c.address << ": " << why;
    if (c.refusal) {
      EXPECT_NE(why.find(c.refusal), std::string::npos) << c.address << ": " << why;
    }
  }
}

#ifdef _WIN32

TEST(HttpTransport, TheWindowsVersionSaysItHasNoneYet) {
  std::string why;
  EXPECT_EQ(MakeHttpTransport("http://127.0.0.1:8080", {}, &why), nullptr);
  EXPECT_EQ(why, "the Windows version does not send to a score server yet");
}

#else

// A loopback port that refuses connections: bound, never listened on.
class RefusingPort {
 public:
  RefusingPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { close(fd_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int Port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

TEST(HttpTransport, WhereNothingListensTheAnswerSaysSoSoon) {
  const RefusingPort refusing;
  ASSERT_GT(refusing.Port(), 0);
  std::string why;
  const auto transport = MakeHttpTransport(
      "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/", {FLONKARD_MODULES}, &why);
  ASSERT_NE(transport, nullptr) << why;
  std::promise<ScoreAnswer> answered;
  transport->Send({"POST", "/api/games", "{}", "the-secret-itself", 0},
                  [&answered](const ScoreAnswer& answer) { answered.set_value(answer); });
  std::future<ScoreAnswer> answer = answered.get_future();
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  const ScoreAnswer got = answer.get();
  EXPECT_EQ(got.status, 0);
  EXPECT_NE(got.failure.find(std::to_string(refusing.Port())), std::string::npos) << got.failure;
  EXPECT_EQ(got.failure.find("the-secret-itself"), std::string::npos) << got.failure;
}

TEST(HttpTransport, ARequestStillWaitingIsDroppedWhenTheTransportGoes) {
  std::string why;
  auto transport = MakeHttpTransport("http://127.0.0.1:9", {FLONKARD_MODULES}, &why);
  ASSERT_NE(transport, nullptr) << why;
  bool answered = false;
  transport->Send({"GET", "/api/runs/1", "", "", 600'000},
                  [&answered](const ScoreAnswer&) { answered = true; });
  const auto start = std::chrono::steady_clock::now();
  transport.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(answered);
}

TEST(HttpTransport, AModuleMissingOrARefusedAddressIsSaid) {
  std::string why;
  EXPECT_EQ(MakeHttpTransport("https://scores.example.org", {"/nonexistent/modules"}, &why),
            nullptr);
  EXPECT_NE(why.find("score-http.so) is not installed"), std::string::npos) << why;
  EXPECT_EQ(MakeHttpTransport("http://scores.example.org", {FLONKARD_MODULES}, &why), nullptr);
  EXPECT_NE(why.find("use https://"), std::string::npos) << why;
}

#endif

}  // namespace
