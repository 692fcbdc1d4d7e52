// The report of --explain on one THEIRS, as text, and the facts of it that
// a grader reads: whether it is the same, where it first differs, what
// differs there, and the likely mistake.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "likely_mistake.h"
#include "search_steps.h"
#include "their_transcript.h"

struct Report {
  bool same = false;
  std::size_t line = 0;  // the first that differs, from 1
  std::string what;      // what differs there, as the report's first line says
  std::optional<LikelyMistake> likely;
  std::string text;  // the whole report, each of its lines ended
};

// The report on theirs, under name: where it first departs from ours, this
// program's transcript, and why, from the search (null where the dialogue
// made no graph). Throws std::bad_alloc when it does not fit in memory.
Report reportOn(const std::string& name, std::string_view ours, const TheirTranscript& theirs,
                const SearchSteps* search, const MistakeModels& models);
