#include "app/outputs.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "app/reset_parts.h"
#include "platform/files/write.h"
#include "platform/os/replay.h"

namespace {

struct Named {
  std::string option;  // as the user wrote it
  std::string path;
};

platform::StreamedFile trace;
std::string trace_option, record_option;  // of the outputs this run opened
std::vector<std::string> failures;        // one line each

std::vector<Named> Outputs(const Options& o) {
  std::vector<Named> out;
  if (!o.trace_file.empty()) out.push_back({"--trace " + o.trace_file, o.trace_file});
  if (!o.record_file.empty()) out.push_back({"--record " + o.record_file, o.record_file});
  for (const Screenshot& shot : o.screenshots) out.push_back({ScreenshotOption(shot), shot.file});
  return out;
}

std::vector<Named> Inputs(const Options& o) {
  std::vector<Named> in;
  if (!o.input_file.empty()) in.push_back({"--input " + o.input_file, o.input_file});
  if (!o.replay_file.empty()) in.push_back({"--replay " + o.replay_file, o.replay_file});
  return in;
}

}  // namespace

std::string ScreenshotOption(const Screenshot& shot) {
  return "--screenshot " + std::to_string(shot.frame) + ":" + shot.file;
}

bool CheckOutputs(const Options& options, std::string& error) {
  const std::vector<Named> outputs = Outputs(options), inputs = Inputs(options);
  for (size_t i = 0; i < outputs.size(); ++i) {
    std::string reason;
    if (!platform::CheckWritable(outputs[i].path, reason)) {
      error = outputs[i].option + ": " + reason;
      return false;
    }
    for (size_t j = 0; j < i; ++j)
      if (platform::SameFile(outputs[i].path, outputs[j].path)) {
        error = outputs[j].option + " and " + outputs[i].option + " name the same file";
        return false;
      }
    for (const Named& input : inputs)
      if (platform::SameFile(outputs[i].path, input.path)) {
        error = outputs[i].option + " would overwrite the file of " + input.option;
        return false;
      }
  }
  return true;
}

bool OpenOutputs(const Options& options, std::string& error) {
  failures.clear();
  if (!options.record_file.empty()) {
    if (!os::replay::StartRecording(options.record_file, error)) return false;
    record_option = "--record " + options.record_file;
  }
  if (!options.trace_file.empty()) {
    std::string reason;
    if (!trace.Create(options.trace_file, reason)) {
      error = "cannot create " + options.trace_file + ": " + reason;
      return false;
    }
    trace_option = "--trace " + options.trace_file;
  }
  return true;
}

void ResetOutputs() {
  trace.Close();
  // A fresh file record too, so that no failure of an earlier trace is told.
  std::destroy_at(&trace);
  std::construct_at(&trace);
  trace_option.clear();
  record_option.clear();
  failures.clear();
}

bool TraceWanted() { return trace.IsOpen(); }
void WriteTraceLine(std::string_view line) { trace.Append(line); }

void NoteFailedOutput(const std::string& option, const std::string& reason) {
  failures.push_back(option + " not written: " + reason);
}

bool FinishOutputs() {
  if (!trace_option.empty() && !trace.Close()) NoteFailedOutput(trace_option, trace.Failure());
  os::replay::Finish();
  if (!record_option.empty() && !os::replay::RecordingFailure().empty())
    NoteFailedOutput(record_option, os::replay::RecordingFailure());
  trace_option.clear();
  record_option.clear();
  for (const Screenshot& shot : TakePendingScreenshots())
    NoteFailedOutput(ScreenshotOption(shot),
                     "the run ended after " + std::to_string(FramesStepped()) + " frames");
  for (const std::string& line : failures) std::fprintf(stderr, "skyfang: %s\n", line.c_str());
  const bool whole = failures.empty();
  failures.clear();
  return whole;
}
