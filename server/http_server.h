// HTTP through libmicrohttpd: it parses the requests, keeps the
// connections and their timeouts; the server sees whole requests with
// their bodies, each bounded, and gives whole answers.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct HttpRequest {
  std::string method;
  std::string path;                          // without the query
  std::map<std::string, std::string> query;  // its arguments, decoded
  std::string authorization;                 // the header, as sent
  std::string address;                       // the peer's IP address
  std::string body;
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

struct HttpLimits {
  std::size_t bodyBytes = 256 << 10;  // a longer body is answered 413 unread
  unsigned connections = 512;
  unsigned timeoutSeconds = 30;  // an idle connection is closed
};

class HttpServer {
 public:
  HttpServer() = default;
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on host (a numeric address) and port (0: any free one);
  // false with the reason when it cannot.
  bool Start(const std::string& host, int port, const HttpLimits& limits, HttpHandler handler,
             std::string* why);
  int Port() const { return port_; }
  void Stop();

  // Internal: libmicrohttpd's calls land here.
  struct Exchange;
  const HttpHandler& Handler() const { return handler_; }
  const HttpLimits& Limits() const { return limits_; }

 private:
  void* daemon_ = nullptr;
  int port_ = 0;
  HttpLimits limits_;
  HttpHandler handler_;
};

// The JSON error answer every failure gets: {"error": "..."}.
HttpResponse ErrorResponse(int status, const std::string& message);
