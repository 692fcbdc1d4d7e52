// dfs-paths: studies paths in an undirected graph with depth-first search.
//
// Reads white-space separated integers from standard input: a vertex count,
// edge pairs up to one holding a negative id, a root vertex, then one vertex
// per query. Narrates every step on standard output: each adjacency listing,
// the search trace and every answer. Nothing goes to standard error.
//
// Exit status: 0 when the input ends at a query prompt, the normal end of a
// scripted run; 1 when the dialogue cannot go on: the input ended during the
// edge entry, the vertex count is negative or too large for memory, or the
// root is out of range (as it is when the input ended before the root).

#include <algorithm>
#include <iostream>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

// One entry of an adjacency list. The graph that holds the list owns it.
struct Node {
  explicit Node(int id) : id(id) {}

  int id;
  Node* next = nullptr;
};

// The tail of every bounds message: the valid ids of a graph of vertexCount
// vertices, then the end of the line. N-1 is computed wider than int so that
// no vertex count can overflow it.
struct OutOfBounds {
  int vertexCount;
};

std::ostream& operator<<(std::ostream& out, OutOfBounds bounds) {
  return out << "is out of bounds 0, " << bounds.vertexCount - 1LL << ". Abort." << std::endl;
}

// An undirected graph of a fixed number of vertices, one singly linked list of
// neighbours per vertex, kept in the order the edges were entered. It owns the
// head array and every entry, which its destructor frees; refusals are
// narrated, never raised.
class Graph {
 public:
  // Throws std::bad_alloc when N heads do not fit in memory.
  explicit Graph(int N) : adj(new (std::nothrow) Node*[N]()), p_vertexCount(N) {
    // Allocated without throwing so that sanitizer builds fail here the same
    // way as the plain build instead of aborting.
    if (adj == nullptr) throw std::bad_alloc();
  }

  ~Graph() {
    for (int vid = 0; vid < p_vertexCount; ++vid) {
      for (Node* entry = adj[vid]; entry != nullptr;) {
        Node* next = entry->next;
        delete entry;
        entry = next;
      }
    }
  }

  // Copies would share the entries.
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  void addEdge(int va, int vb) {
    if (!isVertex(va) || !isVertex(vb)) {
      std::cout << "AddEdge: edge " << va << ", " << vb << OutOfBounds{p_vertexCount};
      return;
    }
    if (va == vb) {
      std::cout << "AddEdge: edge " << va << ", " << vb << "is a self-referencing loop. Abort."
                << std::endl;
      return;
    }
    addAdj(va, vb);
    addAdj(vb, va);
  }

  // Appends vb to the tail of va's list unless it is there already.
  void addAdj(int va, int vb) {
    if (!isVertex(va) || !isVertex(vb)) {
      std::cout << "addAdj: adjacency " << va << ", " << vb << OutOfBounds{p_vertexCount};
      return;
    }
    if (va == vb) {
      std::cout << "addAdj: adjacency " << va << ", " << vb << "is a self-referencing loop. Abort."
                << std::endl;
      return;
    }
    Node** link = &adj[va];
    for (; *link != nullptr; link = &(*link)->next) {
      if ((*link)->id == vb) {
        std::cout << "addAdj(): duplicate adjacency " << vb << " already exists for " << va
                  << ". Ignorning add for " << vb << std::endl;
        return;
      }
    }
    *link = new Node(vb);
  }

  // Traces vid's list and returns its head, a view valid while the graph lives.
  const Node* getAdjVertices(int vid) const {
    std::cout << "getAdjVertices() find vertices adjacent to " << vid << ": ";
    if (!isVertex(vid)) {
      std::cout << "getAdjVertices: vertex " << vid << OutOfBounds{p_vertexCount};
      return nullptr;
    }
    printList(adj[vid]);
    return adj[vid];
  }

  int vertexCount() const { return p_vertexCount; }

  void printAdj() const {
    std::cout << "\nAdjacencies: All Vertices and their respective adj lists:" << std::endl;
    for (int vid = 0; vid < p_vertexCount; ++vid) {
      std::cout << vid << ": ";
      printList(adj[vid]);
    }
  }

 private:
  bool isVertex(int vid) const { return 0 <= vid && vid < p_vertexCount; }

  static void printList(const Node* head) {
    for (const Node* entry = head; entry != nullptr; entry = entry->next) {
      std::cout << entry->id << ", ";
    }
    std::cout << std::endl;
  }

  std::unique_ptr<Node*[]> adj;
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
      std::cout << "DepthFirstPaths constructor: vertex " << vid << OutOfBounds{N};
      throw std::invalid_argument(
          "DepthFirstPaths constructor: root vertex is out of range. Abort.");
    }
    wasVisited.reset(new (std::nothrow) bool[N]());
    fromVertex.reset(new (std::nothrow) int[N]);
    if (wasVisited == nullptr || fromVertex == nullptr) throw std::bad_alloc();
    std::fill_n(fromVertex.get(), N, -1);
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
      std::cout << "dfs(): vertex " << vid << OutOfBounds{N};
      return;
    }
    struct Frame {
      int vid;
      const Node* unexplored;  // the rest of vid's list, still to be walked
    };
    std::vector<Frame> stack;
    auto expand = [&](int reached) {
      wasVisited[reached] = true;
      stack.push_back({reached, g->getAdjVertices(reached)});
    };
    expand(vid);
    while (!stack.empty()) {
      Frame& top = stack.back();
      const Node* entry = top.unexplored;
      while (entry != nullptr && wasVisited[entry->id]) entry = entry->next;
      if (entry == nullptr) {
        stack.pop_back();
        continue;
      }
      top.unexplored = entry->next;
      fromVertex[entry->id] = top.vid;
      expand(entry->id);
    }
  }

  bool hasPathTo(int vb) const {
    if (!isVertex(vb)) {
      std::cout << "hasPathTo(): vertex " << vb << OutOfBounds{N};
      return false;
    }
    std::cout << "Paths::hasPathTo() vid = " << vb << " is " << fromVertex[vb] << std::endl;
    return wasVisited[vb];
  }

 private:
  bool isVertex(int vid) const { return 0 <= vid && vid < N; }

  int N;
  std::unique_ptr<bool[]> wasVisited;
  std::unique_ptr<int[]> fromVertex;  // -1 for the root and every vertex not reached
};

// Returns the next integer on standard input, asking again after malformed
// text, or none once the input has ended: a read that fails there can never
// succeed, so instead of asking again it ends the pending prompt's line.
std::optional<int> getIntegerInput() {
  int value;
  std::cin >> value;
  while (std::cin.fail()) {
    if (std::cin.eof() || std::cin.bad()) {
      std::cout << std::endl;
      return std::nullopt;
    }
    std::cin.clear();
    std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    std::cout << "That's not an integer - please try again: ";
    std::cin >> value;
  }
  return value;
}

// Takes edge pairs until one holds a negative id, listing the graph after each
// pair. Returns false when the input ends first.
bool enterEdges(Graph& g, long long lastId) {
  std::cout << "Enter pairs of ids, or any negative pair of values when done entering pairs"
            << std::endl
            << "(To build the image shown on the practice slide, copy paste the following and "
               "hit enter:"
            << std::endl
            << "EX: 0 1 0 2 1 2 1 3 3 4 2 4 5 6 -1 -1  " << std::endl;
  while (true) {
    std::cout << "\nEnter 2 vertex IDs (an edge pair), each between 0 and " << lastId
              << " (separated by a space, then return): ";
    const std::optional<int> x = getIntegerInput();
    if (!x) return false;
    const std::optional<int> y = getIntegerInput();
    if (!y) return false;
    if (*x < 0 || *y < 0) return true;
    g.addEdge(*x, *y);
    g.printAdj();
  }
}

// Answers reachability queries from the root until the input ends, the normal
// end of a scripted run.
void answerQueries(const Paths& p, int vRoot, long long lastId) {
  while (true) {
    std::cout << "\nWhich vertex would you like to test against " << vRoot << ",  between 0 and "
              << lastId << " (enter a space, then return): ";
    const std::optional<int> x = getIntegerInput();
    if (!x) return;
    if (p.hasPathTo(*x)) {
      std::cout << "Yes there is a path from " << vRoot << " to " << *x << "." << std::endl;
    } else {
      std::cout << "NO.  There is NO path from " << vRoot << " to " << *x << "." << std::endl;
    }
  }
}

// Asks for the root, runs the search from it and answers queries. Throws
// std::invalid_argument for a root out of range.
void studyPaths(const Graph& g, long long lastId) {
  int vRoot = -1;
  std::cout << "\nReady to perform dfs search" << std::endl;
  std::cout << "which vertex between 0 and " << lastId
            << "(inclusive) would you like to study ? (Ex: 0 ) ";
  std::cin >> vRoot;  // a plain read: on failure the root is 0, a limit, or stays -1
  std::cout << "Building Path Object to study vertex # " << vRoot << std::endl;
  const Paths p(&g, vRoot);
  answerQueries(p, vRoot, lastId);
}

int main() {
  // The streams keep their own buffers, so each line end costs one write.
  std::ios::sync_with_stdio(false);

  std::cout << "Undirected Graphs - Paths Depth-First-Search (Solution) \n";
  int N = 5;
  std::cout << " How many nodes do you want in your graph(ex: 7)? ";
  std::cin >> N;                     // a plain read: on failure N is 0, a limit, or stays 5
  const long long lastId = N - 1LL;  // wider than int: N may be the least int
  std::cout << "NOTE: All vertex IDs must be from zero to " << lastId << " (inclusive)"
            << std::endl;
  if (N < 0) {
    std::cout << "A graph needs a vertex count of 0 or more. Abort." << std::endl;
    return 1;
  }

  try {
    Graph g(N);
    if (!enterEdges(g, lastId)) {
      std::cout << "The input ended before the dialogue was complete. Abort." << std::endl;
      return 1;
    }
    studyPaths(g, lastId);
    return 0;
  } catch (const std::invalid_argument& rootOutOfRange) {
    std::cout << rootOutOfRange.what() << std::endl;
    return 1;
  } catch (const std::bad_alloc&) {
    std::cout << "Not enough memory for " << N << " vertices. Abort." << std::endl;
    return 1;
  }
}
