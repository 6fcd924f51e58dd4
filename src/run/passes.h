// The two passes over the source: the declaration pass that records the routines, and
// the listing pass that sends every line through the eleven stages.
#pragma once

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

// Returns false when the user stopped the run at the routine limit. Goes on with the
// reading where detection left the source, and with `keywords` as detection left it.
bool DeclarationPass(RunState& state, TextReader& source, KeywordStage& keywords, Console& console,
                     Keyboard& keyboard);
bool DeclarationPass(RunState& state, TextReader& source, KeywordStage& keywords, Console& console,
                     Questions& questions);

// Rewinds the source and lists every line to `out`, the listing's channel, which gets
// nothing when nothing is printed; `copy` is the copy file when the copy mode writes
// one, else null. Each line goes through `keywords` before every other stage.
void ListingPass(RunState& state, TextReader& source, KeywordStage& keywords, TextSink& out,
                 TextSink* copy, Console& console);

}  // namespace listovane
