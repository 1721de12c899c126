// The window's HTTP as a module loaded on demand: a shared library of the
// project's, linked to libcurl, which the program itself is not, so that
// a program without a score server set starts and runs as lean as ever.
// Only the score client's transport loads it (http_transport.h).
#pragma once

#include <atomic>
#include <string>

#include "platform/host/score_transport.h"

// What the module exports, C names so that they are found by dlsym. The
// program takes only a module of its own build: the types cross between
// them as they are.
#define FLONKARD_HTTP_MODULE_BUILD "flonkard_http_module_build"
#define FLONKARD_HTTP_MODULE_FETCH "flonkard_http_module_fetch"
using HttpModuleBuild = const char* (*)();
// Sends the request to url (the server's address and the request's path)
// and waits for the whole answer, within the module's own time limits;
// stop turning true cuts it short.
using HttpModuleFetch = void (*)(const std::string& url, const ScoreRequest& request,
                                 const std::atomic<bool>& stop, ScoreAnswer* answer);

inline constexpr char HttpModuleFile[] = "score-http.so";
inline constexpr char HttpModuleBuildId[] = FLONKARD_HTTP_MODULE_ID;

// How long a request may take: to connect, and in all.
constexpr long HttpConnectMs = 3000;
constexpr long HttpRequestMs = 10000;
// The most of an answer that is read (the server's largest is a run with
// its recording, at most 256 KiB of keys).
constexpr std::size_t HttpAnswerBytes = 4u << 20;
