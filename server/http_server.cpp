/*
 * Turns libmicrohttpd's piecemeal callbacks into at most one handler call per request. OnRequest
 * is called first with the headers, then for pieces of the body, then once more with none left; an
 * Exchange hung on the library's per-request pointer carries the request across these calls until
 * OnCompleted frees it. Connections have threads of their own, so the handler may run on several
 * at once. Start stores the limits and the handler before the daemon runs, because those threads
 * read them without a lock.
 */
#include "server/http_server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

// One request as gathered so far. Once tooLarge is set it stays set: no more of the body is
// stored, and the handler is not called.
struct HttpServer::Exchange {
  HttpRequest request;
  bool tooLarge = false;
};

namespace {

std::string PeerAddress(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!info || !info->client_addr) return "";
  char text[INET6_ADDRSTRLEN] = "";
  const sockaddr* peer = info->client_addr;
  if (peer->sa_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(peer)->sin_addr, text, sizeof text);
  else if (peer->sa_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(peer)->sin6_addr, text, sizeof text);
  return text;
}

MHD_Result CollectArgument(void* cls, MHD_ValueKind, const char* key, const char* value) {
  auto* query = static_cast<std::map<std::string, std::string>*>(cls);
  // A key without a value, as in ?debug, is kept with an empty string; of a key given twice the
  // later value wins.
  if (key) (*query)[key] = value ? value : "";
  return MHD_YES;
}

MHD_Result Send(MHD_Connection* connection, const HttpResponse& answer) {
  // The library sends after this function has returned, when answer may be gone, so it must take
  // its own copy of the body.
  MHD_Response* response = MHD_create_response_from_buffer(
      answer.body.size(), const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
  if (!response) return MHD_NO;
  MHD_add_response_header(response, "Content-Type", answer.contentType.c_str());
  MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
  for (const auto& [name, value] : answer.headers)
    MHD_add_response_header(response, name.c_str(), value.c_str());
  const MHD_Result queued =
      MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
  // Drops only this function's reference; a queued response lives until it is sent.
  MHD_destroy_response(response);
  return queued;
}

HttpResponse TooLarge(const HttpLimits& limits) {
  return ErrorResponse(
      413, "the request's body is over " + std::to_string(limits.bodyBytes >> 10) + " KiB");
}

MHD_Result OnRequest(void* cls, MHD_Connection* connection, const char* url, const char* method,
                     const char*, const char* uploadData, size_t* uploadSize, void** context) {
  auto* server = static_cast<HttpServer*>(cls);
  const HttpLimits& limits = server->Limits();
  if (*context == nullptr) {
    auto exchange = std::make_unique<HttpServer::Exchange>();
    const char* length =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    // An early verdict from the declared length. Without one, as in a chunked upload, the count of
    // arriving bytes below decides.
    if (length && std::strtoull(length, nullptr, 10) > limits.bodyBytes) exchange->tooLarge = true;
    exchange->request.method = method;
    exchange->request.path = url;
    *context = exchange.release();
    return MHD_YES;
  }
  auto* exchange = static_cast<HttpServer::Exchange*>(*context);
  if (*uploadSize != 0) {
    // A body of exactly the limit passes: at 262144, with 262000 stored, 144 more bytes are kept
    // but 145 are not. Refused bytes are still reported as consumed, so the library goes on to the
    // last call, which sends the 413.
    if (!exchange->tooLarge && exchange->request.body.size() + *uploadSize > limits.bodyBytes)
      exchange->tooLarge = true;
    if (!exchange->tooLarge) exchange->request.body.append(uploadData, *uploadSize);
    *uploadSize = 0;
    return MHD_YES;
  }
  if (exchange->tooLarge) return Send(connection, TooLarge(limits));
  HttpRequest& request = exchange->request;
  MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, CollectArgument, &request.query);
  if (const char* authorization =
          MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_AUTHORIZATION))
    request.authorization = authorization;
  request.address = PeerAddress(connection);
  return Send(connection, server->Handler()(request));
}

void OnCompleted(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
  // Runs however the request ended, so a client that hangs up halfway leaves no Exchange behind;
  // deleting a null context does nothing.
  delete static_cast<HttpServer::Exchange*>(*context);
  *context = nullptr;
}

// What the library itself refused or could not do, in the server's log.
void OnLibraryError(void*, const char* format, va_list args) {
  std::fputs("flonkard-server: http: ", stderr);
  std::vfprintf(stderr, format, args);
}

}  // namespace

HttpResponse ErrorResponse(int status, const std::string& message) {
  HttpResponse response;
  response.status = status;
  // Bytes that are not valid UTF-8 are replaced, since dump would otherwise throw on them.
  response.body = nlohmann::json{{"error", message}}.dump(
                      -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                  "\n";
  return response;
}

// The daemon's threads reach this object through a raw pointer, so they must end before its
// members do.
HttpServer::~HttpServer() {
  Stop();
}

bool HttpServer::Start(const std::string& host, int port, const HttpLimits& limits,
                       HttpHandler handler, std::string* why) {
  limits_ = limits;
  handler_ = std::move(handler);
  sockaddr_storage address{};
  socklen_t size = 0;
  unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_THREAD_PER_CONNECTION |
                   MHD_USE_ERROR_LOG | MHD_USE_POLL;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
  if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<std::uint16_t>(port));
    size = sizeof *v4;
  } else if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<std::uint16_t>(port));
    size = sizeof *v6;
    flags |= MHD_USE_IPv6;
  } else {
    *why = "--listen: " + host + " is no numeric IP address";
    return false;
  }
  (void)size;
  // The address option overrides the plain port argument, which is why the port was written into
  // the address too.
  daemon_ =
      MHD_start_daemon(flags, static_cast<std::uint16_t>(port), nullptr, nullptr, &OnRequest, this,
                       MHD_OPTION_EXTERNAL_LOGGER, &OnLibraryError, nullptr, MHD_OPTION_SOCK_ADDR,
                       reinterpret_cast<sockaddr*>(&address), MHD_OPTION_CONNECTION_LIMIT,
                       limits.connections, MHD_OPTION_CONNECTION_TIMEOUT, limits.timeoutSeconds,
                       MHD_OPTION_NOTIFY_COMPLETED, &OnCompleted, nullptr, MHD_OPTION_END);
  if (!daemon_) {
    *why = "cannot listen on " + host + ":" + std::to_string(port) + ": " + std::strerror(errno);
    return false;
  }
  // With port 0 the system chose the port, so the daemon is asked for it.
  const MHD_DaemonInfo* info =
      MHD_get_daemon_info(static_cast<MHD_Daemon*>(daemon_), MHD_DAEMON_INFO_BIND_PORT);
  port_ = info ? info->port : port;
  return true;
}

void HttpServer::Stop() {
  if (daemon_) MHD_stop_daemon(static_cast<MHD_Daemon*>(daemon_));
  daemon_ = nullptr;
}
