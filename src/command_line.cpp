// The command line, read with getopt_long: one table row per option, the
// help and version texts, and usage errors in the words of GNU's tools.
#include "command_line.h"

#include <fcntl.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "quoting.h"
#include "streams.h"

namespace {

[[noreturn]] void showHelp() {
  out << "Usage: dfs-paths [OPTION]... [FILE]\n"
         "Study paths in an undirected graph with depth-first search.\n"
         "\n"
         "The dialogue reads FILE, or standard input when FILE is absent or -: a\n"
         "vertex count, edge pairs up to one holding a negative id, a root vertex,\n"
         "then one vertex per query. Every step is narrated on standard output.\n"
         "\n"
         "      --dot=FILE    also write the graph and its depth-first tree to FILE,\n"
         "                    as Graphviz DOT text for dot(1)\n"
         "      --steps=FILE  also write every step of the search to FILE, as JSON\n"
         "                    Lines\n"
         "      --html=FILE   also write to FILE a page that plays the search step by\n"
         "                    step in a browser\n"
         "      --explain=THEIRS\n"
         "                    compare THEIRS, another program's transcript of the\n"
         "                    same input, with this one's, and say where it first\n"
         "                    differs, why, and the likely mistake; prints no\n"
         "                    transcript, and takes no other option but --format;\n"
         "                    THEIRS may be a directory of transcripts, one a file:\n"
         "                    a class\n"
         "      --format=FORMAT\n"
         "                    write --explain's report as text (the default), junit\n"
         "                    (JUnit XML) or json\n"
         "  -h, --help        display this help and exit\n"
         "  -V, --version     output version information and exit\n"
         "\n"
         "An option's FILE is replaced only where it holds what this program wrote\n"
         "for that option, and only once every option's new content is complete: a\n"
         "run that fails or is stopped before then changes no file.\n"
         "\n"
         "Exit status:\n"
         "  0  the input ended at a query prompt; also --help and --version\n"
         "  1  the dialogue could not go on\n"
         "  2  a usage error, or input or output that could not be read or written\n"
         "With --explain: 0 the transcripts are the same (every one of a class), 1\n"
         "they differ (any one of a class), 2 trouble, as above (THEIRS or FILE\n"
         "could not be read, among others).\n"
         "\n"
         "Examples:\n"
         "  dfs-paths                             type the dialogue; end it with Ctrl-D\n"
         "  dfs-paths examples/cycle.txt          run a session kept in a file\n"
         "  dfs-paths --html cycle.html examples/cycle.txt\n"
         "                                        and watch its search in a browser\n"
         "  dfs-paths --explain mine.txt examples/cycle.txt\n"
         "                                        where does mine.txt go wrong?\n"
         "  dfs-paths --explain class/ --format=junit examples/cycle.txt\n"
         "                                        and every transcript in class/\n"
         "\n"
         "Full documentation: man dfs-paths\n";
  out.flush();
  std::exit(exitDone);
}

[[noreturn]] void showVersion() {
  out << "dfs-paths " << DFS_PATHS_VERSION << endLine;
  std::exit(exitDone);
}

[[noreturn]] void usageError(const std::string& reason) {
  writeError("dfs-paths: " + reason + "\nTry 'dfs-paths --help' for more information.\n");
  std::exit(exitUsageOrStream);
}

// The values of the options that have no short form: above every character.
enum LongOnly { dotOption = 256, stepsOption, htmlOption };
// --explain's and --format's, apart from those that write files.
enum ExplainOnly { explainOption = 512, formatOption };

// The options, one row each; getopt_long also takes unambiguous abbreviations.
constexpr option optionTable[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"dot", required_argument, nullptr, dotOption},
    {"steps", required_argument, nullptr, stepsOption},
    {"html", required_argument, nullptr, htmlOption},
    {"explain", required_argument, nullptr, explainOption},
    {"format", required_argument, nullptr, formatOption},
    {nullptr, 0, nullptr, 0},
};
// The short forms; the leading ':' tells a missing argument from an unknown option.
constexpr char shortOptions[] = ":hV";

// The long option whose value getopt_long gives, as getopt names it
// ("'--html'" for --ht too); none for a value no row has.
std::optional<std::string> optionNamed(int value) {
  for (const option& row : optionTable) {
    if (row.name != nullptr && row.val == value) return quoted(std::string("--") + row.name);
  }
  return std::nullopt;
}

// The options that a long option's word abbreviates, in getopt's words
// (" '--help' '--html'"), where it abbreviates more than one.
std::string candidates(std::string_view word) {
  const std::string_view name = word.substr(2);
  const std::string_view prefix = name.substr(0, name.find('='));
  std::string named;
  int count = 0;
  for (const option& row : optionTable) {
    if (row.name == nullptr || std::string_view(row.name).substr(0, prefix.size()) != prefix) {
      continue;
    }
    named += " " + quoted(std::string("--") + row.name);
    ++count;
  }
  return count > 1 ? named : "";
}

// Why getopt_long refused what it has just read (its result was ':' or '?').
// No short option takes an argument, so one that lacks it is a long one.
std::string rejection(int result, char* argv[]) {
  const std::string_view word = argv[optind - 1];  // the refused word, when it is a long option
  const bool isLong = word.substr(0, 2) == "--";
  const std::optional<std::string> option = isLong ? optionNamed(optopt) : std::nullopt;
  if (result == ':') return "option " + option.value_or(quoted(word)) + " requires an argument";
  if (option) return "option " + *option + " doesn't allow an argument";
  // With opterr off, getopt_long answers an abbreviation of several options
  // as it answers an unknown one; the table tells them apart.
  if (const std::string possible = isLong ? candidates(word) : ""; !possible.empty()) {
    return "option " + quoted(word) + " is ambiguous; possibilities:" + possible;
  }
  const char shortForm[] = {'-', static_cast<char>(optopt)};
  return "unrecognized option " + quoted(optopt == 0 ? word : std::string_view(shortForm, 2));
}

// Takes an option's file, which may be named once: which of two would be
// meant is anyone's guess.
void take(const char*& path, const char* option) {
  if (path != nullptr) usageError(std::string("option '") + option + "' given twice");
  path = optarg;
}

// The format that --format names, which may be given once.
void takeFormat(Options& options, bool& given) {
  if (given) usageError("option '--format' given twice");
  given = true;
  const std::string_view name = optarg;
  if (name == "text") return;
  if (name == "junit") {
    options.format = ReportFormat::junit;
  } else if (name == "json") {
    options.format = ReportFormat::json;
  } else {
    usageError("option '--format' takes text, junit or json, not " + quoted(name));
  }
}

// Whether the file at path is a terminal, which is no transcript's input:
// the dialogue's prompts are not shown under --explain, so it would wait
// on a blank screen.
bool isTerminal(const char* path) {
  if (namesStandardInput(path)) return ::isatty(STDIN_FILENO) == 1;
  struct stat status;
  if (::stat(path, &status) < 0 || !S_ISCHR(status.st_mode)) return false;
  const int fd = ::open(path, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  const bool terminal = fd >= 0 && ::isatty(fd) == 1;
  if (fd >= 0) ::close(fd);
  return terminal;
}

// --explain writes no file and no transcript, so the options that write
// files have no place beside it; and THEIRS and the dialogue's input
// cannot both be standard input.
void checkExplain(const Options& options) {
  const char* other = options.dotPath     ? "--dot"
                      : options.stepsPath ? "--steps"
                      : options.htmlPath  ? "--html"
                                          : nullptr;
  if (other != nullptr) {
    usageError(std::string("option '--explain' cannot be combined with '") + other + "'");
  }
  if (namesStandardInput(options.theirsPath) && namesStandardInput(options.input)) {
    usageError("THEIRS and the dialogue's input cannot both be standard input");
  }
  if (isTerminal(options.input)) {
    usageError("with '--explain', the dialogue's input is a terminal: give FILE, or a pipe");
  }
}

}  // namespace

bool namesStandardInput(const char* path) {
  return path == nullptr || std::string_view(path) == "-";
}

Options parseArguments(int argc, char* argv[]) {
  opterr = 0;  // the messages name the program as "dfs-paths", whatever argv[0] is
  Options options;
  bool formatGiven = false;
  int result;
  while ((result = getopt_long(argc, argv, shortOptions, optionTable, nullptr)) != -1) {
    switch (result) {
      case 'h':
        showHelp();
      case 'V':
        showVersion();
      case dotOption:
        take(options.dotPath, "--dot");
        break;
      case stepsOption:
        take(options.stepsPath, "--steps");
        break;
      case htmlOption:
        take(options.htmlPath, "--html");
        break;
      case explainOption:
        take(options.theirsPath, "--explain");
        break;
      case formatOption:
        takeFormat(options, formatGiven);
        break;
      default:
        usageError(rejection(result, argv));
    }
  }
  if (optind < argc) options.input = argv[optind++];
  if (optind < argc) usageError("extra operand " + quoted(argv[optind]));
  if (formatGiven && options.theirsPath == nullptr) {
    usageError("option '--format' needs '--explain'");
  }
  if (options.theirsPath != nullptr) checkExplain(options);
  return options;
}
