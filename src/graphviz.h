// Graphviz's dot, found and run as a child process.
#pragma once

#include <limits.h>

#include <initializer_list>
#include <string>
#include <string_view>

// Where dot is, and how long it may take. Found before the dialogue starts,
// it holds no memory of its own while the dialogue runs.
struct DotProgram {
  char path[PATH_MAX] = {};
  int secondsAllowed = 60;
};

// Finds dot for the file named by subject: the program that GRAPHVIZ_DOT
// names when it is set, as other tools that draw with Graphviz do, else the
// first dot on PATH; the time limit is DFS_PATHS_DOT_TIMEOUT when that is
// set. Throws IoError ("cannot draw SUBJECT: ...") when there is none, or
// when the limit is no whole number of seconds from 1 to 86400.
void findDot(DotProgram& dot, const char* subject);

// Runs dot with the arguments, without a shell, feeds it input and returns
// what it wrote to standard output. Throws IoError ("cannot draw SUBJECT:
// ...") when it cannot be started, ends with a status other than 0 or by a
// signal, or has not ended within the time limit (it is then killed), and
// std::bad_alloc when its output does not fit in memory.
std::string runDot(const DotProgram& dot, std::initializer_list<const char*> arguments,
                   std::string_view input, const char* subject);
