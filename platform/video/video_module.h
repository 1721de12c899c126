// The video encoder as a module loaded on demand: a shared library of the
// project's, linked to FFmpeg's libraries, which the program itself is
// not. Headless runs, checks and the window never load it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/video/video_encoder.h"

// What the module exports, C names so that they are found by dlsym. The
// program takes only a module of its own build: the classes cross between
// them as they are.
#define FLONKARD_VIDEO_MODULE_BUILD "flonkard_video_module_build"
#define FLONKARD_VIDEO_MODULE_CREATE "flonkard_video_module_create"
using VideoModuleBuild = const char* (*)();
// Creates the file and writes its header, as Create below; the encoder is
// the caller's to delete.
using VideoModuleCreate = VideoEncoder* (*)(const VideoFormat& format, std::string* why);

// The module's file name, and the build both sides must share.
inline constexpr char VideoModuleFile[] = "video-encoder.so";
inline constexpr char VideoModuleBuildId[] = FLONKARD_VIDEO_MODULE_ID;

// Loads the module from the first of the folders that has it, creates the
// file and writes its header; null with the reason, one line, in *why.
std::unique_ptr<VideoEncoder> CreateVideoEncoder(const std::vector<std::string>& moduleFolders,
                                                 const VideoFormat& format, std::string* why);
