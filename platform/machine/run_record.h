// The run's record: the trace, the recording and the headless shots.
// Each of them that cannot be written whole fails the run (exit code 1)
// rather than leaving a file cut short. Inside the machine only.
#pragma once

#include <cstdint>
#include <string>

// Creates the trace and the recording files that are asked for; false
// with a reason when one cannot be created.
bool OpenRunFiles(const std::string& traceFile, const std::string& recordFile, std::string* why);
// The recording's first lines: what it is, its seed, its data.
void BeginRecording();
// A line of the recording at the clock's time.
void RecordLine(const std::string& what);
// The trace and the recording written again from their start.
void RestartRunFiles();

// Shots due while the clock runs from now to t1: they show the screen as it
// stands before the wait.
void TakeShotsBefore(std::int64_t t1);
// The shots of the end, and those due at the clock's last moment.
void TakeEndShots();

// The trace's last line, then the trace and the recording closed; false
// when either could not be written completely, or a shot could not be.
bool CloseRunFiles(int code);
