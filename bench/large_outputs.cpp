// Times what --dot, --steps and --html do once the dialogue is over: at a
// million edges, the search replayed step by step (SearchSteps), the
// picture (writePicture) and the step log (writeStepLog); and the page
// (SearchSteps and writePage) of 10^3, 10^4, 10^5 and 10^6 vertices with
// twice as many edges, with its size and how its time and size grow from
// one graph to the next. Everything is written to /dev/null, or for the
// page's size to a pipe that only counts. It builds the graphs itself,
// since a dialogue of so many edges would print its listing after every one
// of them.
//
// Usage: large-outputs [EDGES [RUNS]]
//
// Two graphs of EDGES random distinct edges (default 1000000), searched
// from 0: one on EDGES vertices, and the same graph on 2147483647 vertices,
// each vertex renamed to a random id, so that only the vertices with an
// edge take part and the search does the same work. Every part runs RUNS
// times (default 3), the page each time in a process of its own; it prints
// the median and the range.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

#include "page.h"
#include "picture.h"
#include "search_steps.h"
#include "step_log.h"
#include "streams.h"

namespace {

// A million edges take a few hundred MiB; the limit keeps a larger EDGES
// from taking the shared machine's memory.
constexpr rlim_t addressSpace = rlim_t{4} << 30;

// splitmix64: the same graphs with every compiler, which the standard
// library's distributions do not promise.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state(seed) {}

  // A number from 0 to bound - 1.
  int below(int bound) {
    return static_cast<int>(((next() >> 32) * static_cast<std::uint64_t>(bound)) >> 32);
  }

 private:
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }

  std::uint64_t state;
};

// Distinct edges without self-loops, in random order: the dialogue refuses
// the others, so no entered graph holds them.
EnteredGraph randomGraph(int vertexCount, std::size_t edgeCount, Random& random) {
  EnteredGraph graph{vertexCount, {}};
  graph.edges.reserve(edgeCount);
  std::unordered_set<std::uint64_t> seen;
  seen.reserve(edgeCount);
  while (graph.edges.size() < edgeCount) {
    const int va = random.below(vertexCount), vb = random.below(vertexCount);
    if (va == vb) continue;
    const std::uint64_t pair = static_cast<std::uint64_t>(std::min(va, vb)) << 32 |
                               static_cast<std::uint32_t>(std::max(va, vb));
    if (seen.insert(pair).second) graph.edges.push_back({va, vb});
  }
  return graph;
}

// The same graph on the largest vertex count, every vertex renamed to a
// distinct random id; *root becomes the name of 0.
EnteredGraph renamed(const EnteredGraph& graph, Random& random, int* root) {
  std::vector<int> names(static_cast<std::size_t>(graph.vertexCount));
  std::unordered_set<int> taken;
  taken.reserve(names.size());
  for (int& name : names) {
    do {
      name = random.below(INT_MAX);
    } while (!taken.insert(name).second);
  }
  EnteredGraph result{INT_MAX, {}};
  result.edges.reserve(graph.edges.size());
  for (const Edge& edge : graph.edges) {
    result.edges.push_back(
        {names[static_cast<std::size_t>(edge.va)], names[static_cast<std::size_t>(edge.vb)]});
  }
  *root = names[0];
  return result;
}

double secondsOf(const std::function<void()>& part) {
  const auto start = std::chrono::steady_clock::now();
  part();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The seconds of part, run in a child process of its own, as --html runs
// once in a process: its memory comes fresh from the system at every size.
// Runs in one process would reuse the blocks freed by the run before, but
// only those below malloc's threshold for mappings of their own, so that
// the larger graphs alone paid for their pages.
double secondsInChild(const std::function<void()>& part) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw IoError("cannot make a pipe", nullptr, errno);
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    double seconds = -1;
    try {
      seconds = secondsOf(part);
    } catch (...) {
    }
    const bool told = write(ends[1], &seconds, sizeof seconds) == sizeof seconds;
    _exit(told && seconds >= 0 ? 0 : 1);
  }
  close(ends[1]);
  double seconds = -1;
  const bool heard = child > 0 && read(ends[0], &seconds, sizeof seconds) == sizeof seconds;
  close(ends[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  if (!heard || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::bad_alloc();
  return seconds;
}

void writeTo(int fd, const std::function<void(Output&)>& writer) {
  Output file(fd, "cannot write ", "/dev/null");
  writer(file);
  file.flush();
}

void printTimes(const char* part, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("  %-34s %7.3f s (%.3f-%.3f)\n", part, times[times.size() / 2], times.front(),
              times.back());
}

void timeGraph(const EnteredGraph& graph, int root, int runs, int devNull) {
  std::vector<double> replay, picture, log, all;
  std::optional<SearchSteps> search;
  for (int run = 0; run < runs; ++run) {
    search.reset();  // the previous run's steps are freed outside the timing
    replay.push_back(secondsOf([&] { search.emplace(graph, root); }));
    picture.push_back(
        secondsOf([&] { writeTo(devNull, [&](Output& file) { writePicture(file, *search); }); }));
    log.push_back(
        secondsOf([&] { writeTo(devNull, [&](Output& file) { writeStepLog(file, *search); }); }));
    all.push_back(replay.back() + picture.back() + log.back());
  }
  std::printf("%d vertices, %zu edges, root %d: %zu steps, %zu vertices reached\n",
              graph.vertexCount, graph.edges.size(), root, search->steps().size(),
              search->reachedCount());
  printTimes("search replayed (SearchSteps)", replay);
  printTimes("picture (writePicture, --dot)", picture);
  printTimes("step log (writeStepLog, --steps)", log);
  printTimes("all three", all);
}

// How many bytes a writer writes: it writes into a pipe whose other end a
// thread of its own reads and counts, so that a page of a gigabyte needs
// neither the disk nor the memory.
unsigned long long bytesOf(const std::function<void(Output&)>& writer) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw IoError("cannot make a pipe", nullptr, errno);
  unsigned long long count = 0;
  std::thread counter([&] {
    static char buffer[1 << 16];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) != 0;) {
      if (got > 0) count += static_cast<unsigned long long>(got);
    }
  });
  try {
    writeTo(ends[1], writer);
  } catch (...) {
    close(ends[1]);
    counter.join();
    close(ends[0]);
    throw;
  }
  close(ends[1]);
  counter.join();
  close(ends[0]);
  return count;
}

struct PageFigures {
  int vertices;
  double seconds;  // the median
  unsigned long long bytes;
};

// The page's cost beyond the dialogue: the search replayed and the page
// laid out and written; and the page's size.
PageFigures timePage(int vertexCount, int runs, int devNull) {
  Random random(static_cast<std::uint64_t>(vertexCount));
  const EnteredGraph graph =
      randomGraph(vertexCount, 2 * static_cast<std::size_t>(vertexCount), random);
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    times.push_back(secondsInChild([&] {
      const SearchSteps search(graph, 0);
      writeTo(devNull, [&](Output& file) { writePage(file, search); });
    }));
  }
  const SearchSteps search(graph, 0);
  const unsigned long long bytes = bytesOf([&](Output& file) { writePage(file, search); });
  char part[64];
  std::snprintf(part, sizeof part, "page of %d / %zu", vertexCount, graph.edges.size());
  printTimes(part, times);
  rusage self{}, children{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  const long peak = std::max(self.ru_maxrss, children.ru_maxrss);
  std::printf("  %-34s %7.1f MB, peak resident size so far %.1f MiB\n", "",
              static_cast<double>(bytes) / 1e6, static_cast<double>(peak) / 1024);
  std::sort(times.begin(), times.end());
  return {vertexCount, times[times.size() / 2], bytes};
}

// How the page's time and size grow from each graph to the next: the
// slope of the logarithm of each against that of the vertex count, 1 where
// they grow in proportion.
void printSlopes(const std::vector<PageFigures>& pages) {
  for (std::size_t i = 1; i < pages.size(); ++i) {
    const PageFigures &a = pages[i - 1], &b = pages[i];
    const double size = std::log(static_cast<double>(b.vertices) / a.vertices);
    std::printf("  slope from %d to %d vertices: time %.2f, size %.2f\n", a.vertices, b.vertices,
                std::log(b.seconds / a.seconds) / size,
                std::log(static_cast<double>(b.bytes) / static_cast<double>(a.bytes)) / size);
  }
}

// A whole number from min to max, or nothing.
std::optional<long> numberIn(const char* text, long min, long max) {
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || number < min || number > max) return std::nullopt;
  return number;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::optional<long> edges = argc > 1 ? numberIn(argv[1], 3, INT_MAX) : 1000000;
  const std::optional<long> runs = argc > 2 ? numberIn(argv[2], 1, 100) : 3;
  if (argc > 3 || !edges || !runs) {
    std::fprintf(stderr, "usage: large-outputs [EDGES (3 or more) [RUNS (1 to 100)]]\n");
    return 2;
  }
  const rlimit limit{addressSpace, addressSpace};
  setrlimit(RLIMIT_AS, &limit);
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull < 0) {
    std::perror("large-outputs: /dev/null");
    return 2;
  }
  try {
    Random random(1000000);
    const EnteredGraph graph =
        randomGraph(static_cast<int>(*edges), static_cast<std::size_t>(*edges), random);
    std::printf("median of %ld runs (fastest-slowest), written to /dev/null\n", *runs);
    timeGraph(graph, 0, static_cast<int>(*runs), devNull);
    int root = 0;
    const EnteredGraph sparse = renamed(graph, random, &root);
    timeGraph(sparse, root, static_cast<int>(*runs), devNull);
    std::printf("the page (SearchSteps and writePage), root 0:\n");
    std::vector<PageFigures> pages;
    for (const int vertices : {1000, 10000, 100000, 1000000})
      pages.push_back(timePage(vertices, static_cast<int>(*runs), devNull));
    printSlopes(pages);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "large-outputs: not enough memory within the limit of %llu GiB\n",
                 static_cast<unsigned long long>(addressSpace >> 30));
    return 1;
  } catch (const IoError& failure) {
    std::fprintf(stderr, "large-outputs: %s\n", failure.message);
    return 2;
  }
  rusage self{}, children{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  std::printf("peak resident size: %.1f MiB\n",
              static_cast<double>(std::max(self.ru_maxrss, children.ru_maxrss)) / 1024);
  return 0;
}
