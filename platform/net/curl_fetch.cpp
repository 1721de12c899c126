// The HTTP module: one request to the score server through libcurl, with
// time limits, a cap on the answer, and a stop that cuts it short. The
// secret goes only into the request's header, never into a message.
#include <curl/curl.h>

#include <atomic>
#include <string>

#include "platform/net/http_module.h"

namespace {

struct Reading {
  std::string body;
  bool tooLong = false;
};

// curl hands over the body in pieces, so the cap is on their sum: with 4194300 bytes held, 4 more
// are taken, while a piece of 5 is refused whole. Returning anything but the piece's length makes
// curl fail the transfer.
std::size_t TakeBytes(char* bytes, std::size_t size, std::size_t count, void* reading) {
  auto* into = static_cast<Reading*>(reading);
  const std::size_t length = size * count;
  if (into->body.size() + length > HttpAnswerBytes) {
    into->tooLong = true;
    return 0;  // ends the transfer
  }
  into->body.append(bytes, length);
  return length;
}

// curl calls this during the transfer even while no data arrives; a result other than 0 aborts it.
int Progress(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

// The request made ready on handle; false when curl refused a setting.
bool Prepared(CURL* curl, const std::string& url, const ScoreRequest& request,
              const std::atomic<bool>& stop, Reading* reading, curl_slist** headers, char* errors) {
  *headers = curl_slist_append(*headers, "Accept: application/json");
  if (request.method == "POST")
    *headers = curl_slist_append(*headers, "Content-Type: application/json");
  if (!request.bearer.empty())
    *headers = curl_slist_append(*headers, ("Authorization: Bearer " + request.bearer).c_str());
  // After the first refused setting ok stays false and the later ones are skipped. curl keeps the
  // pointers to the headers, errors, reading and stop, so these must outlive the transfer.
  bool ok = true;
  auto set = [&](CURLoption option, auto value) {
    ok = ok && curl_easy_setopt(curl, option, value) == CURLE_OK;
  };
  set(CURLOPT_URL, url.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_CONNECTTIMEOUT_MS, HttpConnectMs);
  set(CURLOPT_TIMEOUT_MS, HttpRequestMs);
  set(CURLOPT_HTTPHEADER, *headers);
  set(CURLOPT_ERRORBUFFER, errors);
  set(CURLOPT_WRITEFUNCTION, &TakeBytes);
  set(CURLOPT_WRITEDATA, static_cast<void*>(reading));
  set(CURLOPT_NOPROGRESS, 0L);
  set(CURLOPT_XFERINFOFUNCTION, &Progress);
  set(CURLOPT_XFERINFODATA, const_cast<void*>(static_cast<const void*>(&stop)));
  // curl does not copy the body, so request must stay unchanged until the transfer ends. With its
  // size given, a NUL byte in it does not cut it short.
  if (request.method == "POST") {
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    set(CURLOPT_POSTFIELDS, request.body.c_str());
  }
  return ok;
}

}  // namespace

#define FLONKARD_EXPORT extern "C" __attribute__((visibility("default")))

FLONKARD_EXPORT const char* flonkard_http_module_build() {
  return HttpModuleBuildId;
}

FLONKARD_EXPORT void flonkard_http_module_fetch(const std::string& url, const ScoreRequest& request,
                                                const std::atomic<bool>& stop,
                                                ScoreAnswer* answer) {
  // Once, on the transport's one thread.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  CURL* curl = ready ? curl_easy_init() : nullptr;
  if (!curl) {
    *answer = {0, "", "the HTTP library does not start"};
    return;
  }
  Reading reading;
  curl_slist* headers = nullptr;
  char errors[CURL_ERROR_SIZE] = "";
  // Stays a failure when Prepared returns false, so that the caller still gets an answer with a
  // reason.
  CURLcode result = CURLE_FAILED_INIT;
  if (Prepared(curl, url, request, stop, &reading, &headers, errors))
    result = curl_easy_perform(curl);
  long status = 0;
  // An HTTP error such as 404 is also CURLE_OK: the caller gets its status and body, with an empty
  // reason.
  if (result == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (result == CURLE_OK) {
    *answer = {static_cast<int>(status), std::move(reading.body), ""};
    return;
  }
  // tooLong is asked first, as curl itself would only report a failed write. The error buffer may
  // be empty, and then the general text for the code serves.
  std::string why = reading.tooLong ? "its answer is too long"
                    : errors[0]     ? std::string(errors)
                                    : std::string(curl_easy_strerror(result));
  *answer = {0, "", std::move(why)};
}
