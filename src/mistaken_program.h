// A program with a known mistake of the graph or the search (mistakes.def),
// as a model: the transcript it writes for the session of this program's
// own, made line by line from this program's transcript, the graph as
// entered and the search. What a mistake changes follows from those: the
// pairs entered again are named in the transcript's duplicate lines, so
// nothing more of the session need be kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dialogue_lines.h"
#include "mistaken_searches.h"
#include "mistakes.h"
#include "search_steps.h"

class MistakenProgram {
 public:
  // ours is this program's transcript and search the search it made (with
  // its graph); both must outlive the model.
  MistakenProgram(Mistake mistake, std::string_view ours, const SearchSteps& search);

  // The model's next line, without its line end, into line, with the
  // number of the line of ours that it stands for; false after the last.
  // The line is valid until the next call. Throws std::bad_alloc when the
  // model does not fit in memory.
  bool next(std::string_view& line, std::size_t& oursLine);

 private:
  bool transform(const LineFacts& facts);
  void enter(const LineFacts& facts);
  void add(int va, int vb);
  void writeList(int vertex);
  int parentOf(long long vertex) const;

  Mistake mistake;
  const SearchSteps& search;
  DialogueLines lines;
  std::size_t walked = 0;  // the lines of ours walked
  ModelLists lists;        // as the model keeps them, by the vertex's index
  ModelSearch found;
  bool searched = false;
  std::string written;  // the line made last
};

// The first line (from 1) where the model of mistake writes otherwise than
// ours, or 0 where it writes ours to the end.
std::size_t firstLineOfMistake(Mistake mistake, std::string_view ours, const SearchSteps& search);
