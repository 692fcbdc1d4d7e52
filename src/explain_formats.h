// What --explain writes: the report as text, for a reader (one THEIRS's
// whole report, or a class's line for each transcript and a summary), or as
// JUnit XML or JSON, for a grader.
#pragma once

#include <string>
#include <vector>

#include "command_line.h"
#include "explain_report.h"
#include "streams.h"

// One THEIRS, or one entry of a class's directory.
struct Explained {
  std::string name;  // as the report shows it
  enum class Kind { transcript, skipped, unreadable } kind = Kind::transcript;
  Report report;       // of a transcript
  std::string reason;  // why one was skipped, or could not be read
};

// Writes the entries in format, for input, the dialogue's input as named;
// isClass tells a class's directory from one THEIRS. Throws IoError when
// the output cannot be written, std::bad_alloc when the words do not fit
// in memory.
void writeExplained(Output& output, ReportFormat format, const std::vector<Explained>& entries,
                    bool isClass, const std::string& input);
