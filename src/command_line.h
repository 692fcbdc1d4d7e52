// The command line: the exit statuses, the options and the operand, the help
// and version texts, and usage errors.
#pragma once

// Exit statuses, one meaning each.
enum ExitStatus {
  exitDone = 0,           // the input ended at a query prompt; also --help and --version
  exitCannotGoOn = 1,     // the dialogue could not go on
  exitUsageOrStream = 2,  // a usage error, or input or output that could not be read or written
};

// What the command line asks of the run. A path is null where it names
// nothing.
struct Options {
  const char* input = nullptr;      // the FILE operand; null or "-" for standard input
  const char* dotPath = nullptr;    // --dot: the picture
  const char* stepsPath = nullptr;  // --steps: the step log
  const char* htmlPath = nullptr;   // --html: the page
};

// Reads the command line; --help, --version and usage errors end the run
// here, before any file is opened.
Options parseArguments(int argc, char* argv[]);
