// The two passes over the source: the declaration pass that records the routines, and
// the listing pass that sends every line through the eleven stages.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "index/routine_index.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/sink.h"
#include "platform/text_reader.h"
#include "run/keyword_case.h"
#include "run/questions.h"
#include "run/run_state.h"

namespace listovane {

constexpr std::string_view kMainProgramMarker = "{main program}";
constexpr std::string_view kMainProgramMarkerCaps = "{MAIN PROGRAM}";

inline bool HoldsMainProgramMarker(const SourceLine& line) {
  return line.Contains(kMainProgramMarker) || line.Contains(kMainProgramMarkerCaps);
}

// Records the routines into `routines` (empty before) and numbers them. Goes on with the
// reading where detection left the source, with `keywords` as detection left it, and
// with detection's `line_counter`. Returns the line counter where the search stopped,
// or nothing when the user stopped the run at the routine limit.
std::optional<int64_t> DeclarationPass(int64_t line_counter, RoutineIndex& routines,
                                       TextReader& source, KeywordStage& keywords, Console& console,
                                       Keyboard& keyboard);
std::optional<int64_t> DeclarationPass(int64_t line_counter, RoutineIndex& routines,
                                       TextReader& source, KeywordStage& keywords, Console& console,
                                       Questions& questions);

// Where the listing pass writes, as the run decided once the printer was selected.
struct ListingOutput {
  // Whether anything is printed. When not, the title line is not looked for and no line
  // is written, but every line still goes through the stages.
  bool printing = false;
  // The listing's channel, a null sink when nothing is printed.
  TextSink& channel;
  TextSink* copy = nullptr;  // the copy file when the copy mode writes one, else null
};

// Rewinds the source and lists every line, each through `keywords` before every other
// stage. Reads of `state` what setup, detection, the printer selection and the
// declaration pass left in it.
void ListingPass(const RunState& state, const ListingOutput& output, TextReader& source,
                 KeywordStage& keywords, Console& console);

}  // namespace listovane
