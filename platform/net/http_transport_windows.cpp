// Windows: the score client is not in this build yet; the window says so
// once when a score server is set, and plays as ever.
#include "platform/net/http_transport.h"

std::unique_ptr<ScoreTransport> MakeHttpTransport(const std::string& /*server*/,
                                                  const std::vector<std::string>& /*moduleFolders*/,
                                                  std::string* why) {
  *why = "the Windows version does not send to a score server yet";
  return nullptr;
}
