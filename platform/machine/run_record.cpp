// The trace, the recording and the shots of a run, with their write
// errors.
#include "platform/machine/run_record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/machine.h"
#include "core/shown_text.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/output_file.h"
#include "platform/machine/png_file.h"
#include "platform/machine/surface.h"

namespace {

// A shot that cannot be written fails the run, as a trace does.
void WriteShot(const ShotRequest& shot) {
  std::string why;
  if (WriteScreenPng(shot.path, ScreenPixels(), false, &why)) return;
  std::fprintf(stderr, "flonkard: cannot write %s: %s\n", ShownText(shot.path).c_str(),
               why.c_str());
  Machine.shotFailed = true;
}

// Only the first failure is kept, as the one that names the cause. errno can be 0 after a failed
// write; EIO then stands in, so that error is nonzero whenever a write failed.
void NoteWrite(OutputFile& file, bool written) {
  if (!written && file.error == 0) file.error = errno ? errno : EIO;
}

bool OpenOutput(OutputFile& file, const std::string& name, const char* option, std::string* why) {
  file = OutputFile{nullptr, name, 0};
  if (name.empty()) return true;
  file.stream = OpenOutputFile(name);
  if (file.stream) return true;
  // Opening a FIFO that no program reads fails so.
  const char* reason = errno == ENXIO ? "no program reads it" : std::strerror(errno);
  *why = std::string(option) + ": cannot create " + ShownText(name) + ": " + reason;
  return false;
}

// Closes the file; false, with one line on the console naming the file and
// the system's reason, when any of it could not be written.
bool CloseOutput(OutputFile& file) {
  if (!file.stream) return true;
  // fclose writes out what is still buffered, so a full disk may show only here; its result counts
  // like that of a write.
  NoteWrite(file, std::fclose(file.stream) == 0);
  file.stream = nullptr;
  if (file.error == 0) return true;
  std::fprintf(stderr, "flonkard: cannot write %s: %s\n", ShownText(file.name).c_str(),
               std::strerror(file.error));
  return false;
}

// The file written again from its start, when it is written at all.
void RestartOutput(OutputFile& file) {
  if (!file.stream) return;
  const std::string name = file.name;
  // Closed before it is opened again, since opening empties the file: no buffered line of the
  // earlier run can then land in the new one.
  CloseOutput(file);
  std::string why;
  if (!OpenOutput(file, name, "", &why)) file = OutputFile{nullptr, name, errno ? errno : EIO};
}

}  // namespace

bool OpenRunFiles(const std::string& traceFile, const std::string& recordFile, std::string* why) {
  if (!OpenOutput(Machine.trace, traceFile, "--trace", why)) return false;
  if (!OpenOutput(Machine.record, recordFile, "--record", why)) {
    // After a failure neither stream is left open.
    CloseOutput(Machine.trace);
    return false;
  }
  return true;
}

namespace {

// A line of the recording to its file and to whoever else takes it (a
// score client sends it), which is given it whole, line end and all.
void WriteRecording(const std::string& text) {
  if (Machine.record.stream) {
    NoteWrite(Machine.record, std::fputs(text.c_str(), Machine.record.stream) >= 0);
    NoteWrite(Machine.record, std::fflush(Machine.record.stream) == 0);
  }
  if (Machine.recordSink) Machine.recordSink(text);
}

}  // namespace

void BeginRecording() {
  if (!Machine.record.stream && !Machine.recordSink) return;
  std::string text = std::string(RecordingFirstLine) + "seed " +
                     std::to_string(static_cast<unsigned>(Machine.seed)) + "\n";
  if (!Machine.recordedData.empty())
    text += std::string(DataCommentStart) + Machine.recordedData + "\n";
  WriteRecording(text);
}

void RecordLine(const std::string& what) {
  if (Machine.inner)
    Machine.inner->recording +=
        std::to_string(Machine.now - Machine.inner->fromMs) + " " + what + "\n";
  if (!Machine.record.stream && !Machine.recordSink) return;
  WriteRecording(std::to_string(Machine.now) + " " + what + "\n");
}

void RestartRunFiles() {
  RestartOutput(Machine.trace);
  RestartOutput(Machine.record);
  // The reopened recording is empty and needs its seed and data lines again before any key.
  BeginRecording();
}

void TakeShotsBefore(std::int64_t t1) {
  for (std::size_t i = 0; i < Machine.shots.size(); ++i) {
    const ShotRequest& shot = Machine.shots[i];
    // The range includes now but not t1: with now 100 and t1 150, shots at 100 and 149 are taken
    // here, while one at 150 is left for the next wait, when the screen may have changed.
    if (shot.atEnd || Machine.shotTaken[i] || shot.ms < Machine.now || shot.ms >= t1) continue;
    WriteShot(shot);
    Machine.shotTaken[i] = true;
  }
}

void TakeEndShots() {
  for (std::size_t i = 0; i < Machine.shots.size(); ++i) {
    const ShotRequest& shot = Machine.shots[i];
    if (Machine.shotTaken[i]) continue;
    Machine.shotTaken[i] = true;
    if (shot.atEnd || shot.ms == Machine.now) {
      WriteShot(shot);
      continue;
    }
    // A moment the run never reached: nothing to show, but not in silence.
    std::fprintf(stderr,
                 "flonkard: --shot %lld:%s: the run ended at %lld ms, before it; not written\n",
                 static_cast<long long>(shot.ms), ShownText(shot.path).c_str(),
                 static_cast<long long>(Machine.now));
  }
}

bool CloseRunFiles(int code) {
  // The exit line has to be traced while the trace is still open.
  TraceEvent("exit " + std::to_string(code));
  // Two separate results, so that a failed trace does not keep the recording from being closed.
  const bool traceWritten = CloseOutput(Machine.trace);
  const bool recordWritten = CloseOutput(Machine.record);
  return traceWritten && recordWritten && !Machine.shotFailed;
}

void TraceEvent(std::string_view eventAndFields) {
  if (!Tracing()) return;
  // At time 0 the event "seed 7" becomes "0 seed 7"; the file gets a line end added, the sink does
  // not.
  std::string line = std::to_string(Machine.now) + " " + std::string(eventAndFields);
  if (Machine.trace.stream) {
    NoteWrite(Machine.trace, std::fprintf(Machine.trace.stream, "%s\n", line.c_str()) > 0);
    // In real time each line is out at once, for whoever watches the game.
    if (Machine.frontend->RealTime())
      NoteWrite(Machine.trace, std::fflush(Machine.trace.stream) == 0);
  }
  if (Machine.traceSink) Machine.traceSink(line);
}

bool Tracing() {
  return Machine.trace.stream != nullptr || Machine.traceSink != nullptr;
}
