// dfs-paths: studies paths in an undirected graph with depth-first search.
//
// Usage: dfs-paths [OPTION]... [FILE]
//
// Reads white-space separated integers from FILE, or from standard input
// when FILE is absent or "-": a vertex count, edge pairs up to one holding a
// negative id, a root vertex, then one vertex per query. Narrates every step
// on standard output: each adjacency listing, the search trace and every
// answer. Standard error holds only the program's own error lines, each
// starting "dfs-paths: ". Options: --dot FILE also writes the graph and its
// depth-first tree to FILE as Graphviz DOT text; --steps FILE writes every
// step of the search as JSON Lines; --html FILE writes a page that plays the
// search in a browser; -h, --help shows the usage; -V, --version shows the
// version. An option never changes the dialogue.
//
// With --explain THEIRS, and no other option but --format, the transcript is
// not printed but compared with THEIRS, another program's transcript of the
// same input, and the first line where THEIRS differs is reported, with why
// and the likely mistake; THEIRS may be a directory of transcripts, a class.
// --format=junit or json writes the report as JUnit XML or JSON instead of
// text.
//
// Exit status:
//   0  the input ended at a query prompt; also --help and --version
//   1  the dialogue could not go on
//   2  a usage error, or input or output that could not be read or written
// With --explain: 0 the transcripts are the same (every one of a class), 1
// they differ (any one of a class), 2 trouble, as above (THEIRS or FILE
// could not be read, among others).

#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <istream>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_line.h"
#include "explain.h"
#include "option_files.h"
#include "outputs.h"
#include "search_steps.h"
#include "streams.h"

// One entry of an adjacency list. The graph that holds the list owns it.
struct Node {
  explicit Node(int vid) : id(vid) {}

  int id;
  Node* next = nullptr;
};

// The tail of every bounds message: the valid ids of a graph of vertexCount
// vertices, then the end of the line. N-1 is computed wider than int so that
// no vertex count can overflow it.
struct OutOfBounds {
  int vertexCount;
};

Output& operator<<(Output& output, OutOfBounds bounds) {
  return output << "is out of bounds 0, " << bounds.vertexCount - 1LL << ". Abort." << endLine;
}

// A vertex id as the index of its slot in an array by vertex, for an id
// already checked to lie in 0 to N-1.
std::size_t slot(int vid) { return static_cast<std::size_t>(vid); }

// Frees what calloc gave.
struct FreeMemory {
  void operator()(void* block) const { std::free(block); }
};

// A zero-filled block of count elements of size bytes, for FreeMemory to free.
// It comes from calloc, which hands out a large block as fresh pages of the
// system's that cost nothing until written: an array as large as a vertex
// count costs memory only where the dialogue writes to it. Throws
// std::bad_alloc when the system will not reserve the block.
void* allocateZeroed(std::size_t count, std::size_t size) {
  void* block = std::calloc(count, size);
  if (block == nullptr && count > 0) throw std::bad_alloc();
  return block;
}

// An undirected graph of a fixed number of vertices, one singly linked list of
// neighbours per vertex, kept in the order the edges were entered. It owns the
// head array and every entry; refusals are narrated, never raised.
class Graph {
 public:
  // Throws std::bad_alloc when the system will not reserve N heads. Zeroed
  // heads are null pointers on every system this program is built for.
  explicit Graph(int N)
      : adj(static_cast<Node**>(allocateZeroed(static_cast<std::size_t>(N), sizeof(Node*)))),
        p_vertexCount(N) {}

  // Copies would share the entries.
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  void addEdge(int va, int vb) {
    if (isRefused("AddEdge: edge ", va, vb)) return;
    addAdj(va, vb);
    addAdj(vb, va);
  }

  // Appends vb to the tail of va's list unless it is there already. Throws
  // std::bad_alloc when the entry does not fit in memory.
  void addAdj(int va, int vb) {
    if (isRefused("addAdj: adjacency ", va, vb)) return;
    Node** link = &adj[slot(va)];
    for (; *link != nullptr; link = &(*link)->next) {
      if ((*link)->id == vb) {
        out << "addAdj(): duplicate adjacency " << vb << " already exists for " << va
            << ". Ignorning add for " << vb << endLine;
        return;
      }
    }
    *link = &entries.emplace_back(vb);
  }

  // Traces vid's list and returns its head, a view valid while the graph lives.
  const Node* getAdjVertices(int vid) const {
    out << "getAdjVertices() find vertices adjacent to " << vid << ": ";
    if (!isVertex(vid)) {
      out << "getAdjVertices: vertex " << vid << OutOfBounds{p_vertexCount};
      return nullptr;
    }
    printList(adj[slot(vid)]);
    return adj[slot(vid)];
  }

  int vertexCount() const { return p_vertexCount; }

  // The edges in the order they were entered. Their entries come in pairs:
  // first vb in va's list, then va in vb's. An edge whose second entry did
  // not fit in memory is no edge.
  std::size_t edgeCount() const { return entries.size() / 2; }
  std::pair<int, int> edge(std::size_t k) const {
    return {entries[2 * k + 1].id, entries[2 * k].id};
  }

  void printAdj() const {
    out << "\nAdjacencies: All Vertices and their respective adj lists:" << endLine;
    for (int vid = 0; vid < p_vertexCount; ++vid) {
      out << vid << ": ";
      printList(adj[slot(vid)]);
    }
  }

 private:
  bool isVertex(int vid) const { return 0 <= vid && vid < p_vertexCount; }

  // Whether va, vb can join no list: an id out of range or a self-loop. Says
  // why after the caller's prefix.
  bool isRefused(const char* prefix, int va, int vb) const {
    if (!isVertex(va) || !isVertex(vb)) {
      out << prefix << va << ", " << vb << OutOfBounds{p_vertexCount};
      return true;
    }
    if (va == vb) {
      out << prefix << va << ", " << vb << "is a self-referencing loop. Abort." << endLine;
      return true;
    }
    return false;
  }

  static void printList(const Node* head) {
    for (const Node* entry = head; entry != nullptr; entry = entry->next) {
      out << entry->id << ", ";
    }
    out << endLine;
  }

  std::unique_ptr<Node*[], FreeMemory> adj;
  // Every entry of every list, in the order they were added. A deque never
  // moves what it holds, and it frees its blocks of entries without walking
  // the lists, so an ending run never reads the heads of untouched vertices.
  std::deque<Node> entries;
  int p_vertexCount;
};

// Which vertices a depth-first search from one root reaches, and from which
// vertex each was first reached. The search runs in the constructor; the
// object owns its two arrays and keeps no link to the graph.
class Paths {
 public:
  // Throws std::invalid_argument for a root out of range, std::bad_alloc when
  // the arrays do not fit in memory.
  Paths(const Graph* g, int vid) : N(g->vertexCount()) {
    if (!isVertex(vid)) {
      out << "DepthFirstPaths constructor: vertex " << vid << OutOfBounds{N};
      throw std::invalid_argument(
          "DepthFirstPaths constructor: root vertex is out of range. Abort.");
    }
    const auto count = static_cast<std::size_t>(N);
    wasVisited.reset(static_cast<bool*>(allocateZeroed(count, sizeof(bool))));
    fromVertex.reset(static_cast<int*>(allocateZeroed(count, sizeof(int))));
    dfs(g, vid);
  }

  // Copies would share the arrays.
  Paths(const Paths&) = delete;
  Paths& operator=(const Paths&) = delete;

  // Searches from vid, tracing each vertex it expands. The search keeps its
  // own stack instead of recursing, so a discovery chain is bounded by memory,
  // not by the call stack; it expands the same vertices in the same order as
  // the recursion would, and records the same predecessors.
  void dfs(const Graph* g, int vid) {
    if (!isVertex(vid)) {
      out << "dfs(): vertex " << vid << OutOfBounds{N};
      return;
    }
    struct Frame {
      int vid;
      const Node* unexplored;  // the rest of vid's list, still to be walked
    };
    std::vector<Frame> stack;
    auto expand = [&](int reached) {
      wasVisited[slot(reached)] = true;
      stack.push_back({reached, g->getAdjVertices(reached)});
    };
    expand(vid);
    while (!stack.empty()) {
      Frame& top = stack.back();
      const Node* entry = top.unexplored;
      while (entry != nullptr && wasVisited[slot(entry->id)]) entry = entry->next;
      if (entry == nullptr) {
        stack.pop_back();
        continue;
      }
      top.unexplored = entry->next;
      fromVertex[slot(entry->id)] = top.vid + 1;
      expand(entry->id);  // may move the stack: top is not used again
    }
  }

  // The vertex that led the search to vid, without a trace: -1 for the root and
  // every vertex not reached. For a valid vid.
  int predecessor(int vid) const { return fromVertex[slot(vid)] - 1; }

  bool hasPathTo(int vb) const {
    if (!isVertex(vb)) {
      out << "hasPathTo(): vertex " << vb << OutOfBounds{N};
      return false;
    }
    out << "Paths::hasPathTo() vid = " << vb << " is " << predecessor(vb) << endLine;
    return wasVisited[slot(vb)];
  }

 private:
  bool isVertex(int vid) const { return 0 <= vid && vid < N; }

  int N;
  std::unique_ptr<bool[], FreeMemory> wasVisited;
  // The vertex that led the search to each vertex, plus one, so that the
  // zeroed array already says "none": -1 for the root and every vertex not
  // reached. No vertex id plus one overflows.
  std::unique_ptr<int[], FreeMemory> fromVertex;
};

InputBuffer inputBuffer;
std::istream in(&inputBuffer);

// The dialogue's input, once the prompt waiting in the output is visible.
std::istream& input() {
  out.flush();
  return in;
}

// Returns the next integer of the dialogue's input, asking again after malformed
// text, or none once the input has ended: a read that fails there can never
// succeed, so instead of asking again it ends the pending prompt's line.
std::optional<int> getIntegerInput() {
  int value;
  input() >> value;
  while (in.fail()) {
    if (in.eof()) {
      out << endLine;
      return std::nullopt;
    }
    in.clear();
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    out << "That's not an integer - please try again: ";
    input() >> value;
  }
  return value;
}

// Takes edge pairs until one holds a negative id, listing the graph after each
// pair. Returns false, having said why, when the dialogue cannot go on: the
// input ended first, or an edge did not fit in memory.
bool enterEdges(Graph& g, long long lastId) {
  out << "Enter pairs of ids, or any negative pair of values when done entering pairs" << endLine
      << "(To build the image shown on the practice slide, copy paste the following and "
         "hit enter:"
      << endLine << "EX: 0 1 0 2 1 2 1 3 3 4 2 4 5 6 -1 -1  " << endLine;
  while (true) {
    out << "\nEnter 2 vertex IDs (an edge pair), each between 0 and " << lastId
        << " (separated by a space, then return): ";
    const std::optional<int> x = getIntegerInput();
    const std::optional<int> y = x ? getIntegerInput() : std::nullopt;
    if (!x || !y) {
      out << "The input ended before the dialogue was complete. Abort." << endLine;
      return false;
    }
    if (*x < 0 || *y < 0) return true;
    try {
      g.addEdge(*x, *y);
    } catch (const std::bad_alloc&) {
      // The line of the prompt that took the pair is still open.
      out << endLine << "Not enough memory to add the edge " << *x << ", " << *y << ". Abort."
          << endLine;
      return false;
    }
    g.printAdj();
  }
}

// Answers reachability queries from the root until the input ends, the normal
// end of a scripted run.
void answerQueries(const Paths& p, int vRoot, long long lastId) {
  while (true) {
    out << "\nWhich vertex would you like to test against " << vRoot << ",  between 0 and "
        << lastId << " (enter a space, then return): ";
    const std::optional<int> x = getIntegerInput();
    if (!x) return;
    if (p.hasPathTo(*x)) {
      out << "Yes there is a path from " << vRoot << " to " << *x << "." << endLine;
    } else {
      out << "NO.  There is NO path from " << vRoot << " to " << *x << "." << endLine;
    }
  }
}

// Says that the arrays for N vertices do not fit in memory: the graph's heads
// or the search's arrays.
void sayNoMemoryFor(int N) {
  out << "Not enough memory for " << N << " vertices. Abort." << endLine;
}

// The graph as the outputs see it. Throws std::bad_alloc when it does not
// fit in memory.
EnteredGraph entered(const Graph& g) {
  EnteredGraph graph{g.vertexCount(), {}};
  graph.edges.reserve(g.edgeCount());
  for (std::size_t k = 0; k < g.edgeCount(); ++k) {
    const auto [va, vb] = g.edge(k);
    graph.edges.push_back({va, vb});
  }
  return graph;
}

// Sends out the outputs, if any are still to be sent, for the graph and,
// when a search ran, for the search from root. Their memory is theirs: when
// it runs out, they fail, not the dialogue.
void sendOutputs(Outputs& outputs, const Graph& g, std::optional<int> root) {
  if (!outputs.wanted()) return;
  try {
    outputs.send(entered(g), root);
  } catch (const std::bad_alloc&) {
    throw outputs.outOfMemory();  // the graph's copy is freed by now
  }
}

// Asks for the root, runs the search from it, sends out the outputs, and
// answers queries.
ExitStatus studyPaths(const Graph& g, long long lastId, Outputs& outputs) {
  int vRoot = -1;
  out << "\nReady to perform dfs search" << endLine;
  out << "which vertex between 0 and " << lastId
      << "(inclusive) would you like to study ? (Ex: 0 ) ";
  input() >> vRoot;  // a plain read: on failure the root is 0, a limit, or stays -1
  out << "Building Path Object to study vertex # " << vRoot << endLine;
  try {
    const Paths p(&g, vRoot);
    sendOutputs(outputs, g, vRoot);
    answerQueries(p, vRoot, lastId);
    return exitDone;
  } catch (const std::invalid_argument& rootOutOfRange) {
    out << rootOutOfRange.what() << endLine;
    return exitCannotGoOn;
  } catch (const std::bad_alloc&) {
    sayNoMemoryFor(g.vertexCount());
    return exitCannotGoOn;
  }
}

// The whole dialogue, from the banner to the end of the input, with the
// outputs sent as soon as there is something to send.
ExitStatus runDialogue(Outputs& outputs) {
  out << "Undirected Graphs - Paths Depth-First-Search (Solution) \n";
  int N = 5;
  out << " How many nodes do you want in your graph(ex: 7)? ";
  input() >> N;                      // a plain read: on failure N is 0, a limit, or stays 5
  const long long lastId = N - 1LL;  // wider than int: N may be the least int
  out << "NOTE: All vertex IDs must be from zero to " << lastId << " (inclusive)" << endLine;
  if (N < 0) {
    out << "A graph needs a vertex count of 0 or more. Abort." << endLine;
    return exitCannotGoOn;
  }

  try {
    Graph g(N);
    const ExitStatus status =
        enterEdges(g, lastId) ? studyPaths(g, lastId, outputs) : exitCannotGoOn;
    // A dialogue that ended before its search still shows the graph entered.
    sendOutputs(outputs, g, std::nullopt);
    return status;
  } catch (const std::bad_alloc&) {
    sayNoMemoryFor(N);
    return exitCannotGoOn;
  }
}

int main(int argc, char* argv[]) {
  try {
    failWritesBeyondSizeLimit();
    const Options options = parseArguments(argc, argv);
    int dialogueInput = STDIN_FILENO;
    if (!namesStandardInput(options.input)) {
      dialogueInput = openForReading(options.input);
      inputBuffer.readFrom(dialogueInput, "cannot read ", options.input);
    }
    // --explain: the transcript goes to the explanation, which then speaks
    // of the graph and the search that the outputs kept.
    std::optional<Explanation> explanation;
    if (options.theirsPath != nullptr) explanation.emplace(options);
    OptionFiles files(options, dialogueInput);
    Outputs outputs(files, explanation.has_value());
    in.exceptions(std::ios::badbit);  // a read error is raised: see InputBuffer
    const ExitStatus status = runDialogue(outputs);
    outputs.finish();
    out.flush();
    if (explanation) return explanation->report(outputs.explained());
    return status;
  } catch (const IoError& failure) {
    complain(failure.message);
    return exitUsageOrStream;
  }
}
