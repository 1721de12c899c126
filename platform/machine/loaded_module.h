// A module of the program's own build, loaded on demand (the video
// encoder, the score client's HTTP): a shared library that brings its own
// libraries along, which the program itself does not need to start. Linux.
#pragma once

#include <string>
#include <vector>

// Loads file from the first of the folders whose copy loads and is of
// this build (its function named buildEntry gives buildId), and finds the
// functions named entries in it; the module stays loaded for the
// program's life. Empty, with *failure the first reason one did not load
// (or empty when no folder holds the file); what names the module in it.
std::vector<void*> LoadModuleEntries(const std::vector<std::string>& folders, const char* file,
                                     const char* what, const char* buildEntry, const char* buildId,
                                     const std::vector<const char*>& entries, std::string* failure);
