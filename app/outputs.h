// The files a run writes, named on the command line: the frame trace, the
// recording and the screenshots. Every path is checked before any file is
// made; at the end each output that failed is named on one line.
#pragma once
#include <string>
#include <string_view>

#include "app/options.h"
#include "app/run_control.h"

// Before anything is made: each path can be written, none is named twice, none is an input.
bool CheckOutputs(const Options& options, std::string& error);
bool OpenOutputs(const Options& options, std::string& error);  // makes the trace and recording
bool TraceWanted();                                            // a --trace file is being written
void WriteTraceLine(std::string_view line);  // appends one line (its line end included)
void NoteFailedOutput(const std::string& option, const std::string& reason);  // not written
std::string ScreenshotOption(const Screenshot& shot);  // "--screenshot N:FILE"
// Closes the trace and the recording; one line on stderr for each output that failed or whose
// frame never came. False when there was any.
bool FinishOutputs();
