// The command line: the exit statuses, the options and the operand, the help
// and version texts, and usage errors.
#pragma once

// Exit statuses, one meaning each.
enum ExitStatus {
  exitDone = 0,           // the input ended at a query prompt; also --help and --version
  exitCannotGoOn = 1,     // the dialogue could not go on
  exitUsageOrStream = 2,  // a usage error, or input or output that could not be read or written
};

// With --explain, as cmp and diff use them; trouble (a usage error, or a
// file that could not be read) is exitUsageOrStream.
enum ExplainStatus {
  explainSame = 0,    // the transcripts are the same, byte for byte
  explainDiffer = 1,  // they differ
};

// How --explain writes its report: --format=text, junit or json.
enum class ReportFormat { text, junit, json };

// Whether a path operand names standard input: it is absent, or "-".
bool namesStandardInput(const char* path);

// What the command line asks of the run. A path is null where it names
// nothing.
struct Options {
  const char* input = nullptr;      // the FILE operand; null or "-" for standard input
  const char* dotPath = nullptr;    // --dot: the picture
  const char* stepsPath = nullptr;  // --steps: the step log
  const char* htmlPath = nullptr;   // --html: the page
  // --explain: another program's transcript of the same input; "-" for
  // standard input
  const char* theirsPath = nullptr;
  ReportFormat format = ReportFormat::text;  // --format
};

// Reads the command line; --help, --version and usage errors end the run
// here, before any file is opened.
Options parseArguments(int argc, char* argv[]);
