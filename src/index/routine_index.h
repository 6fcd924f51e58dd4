// The routine index: the procedures and functions of the declaration part, at most 20,
// in declaration order, with their numbers. The declaration pass records and numbers
// them, the listing pass annotates each line that names one, and the run ends with the
// report of them all. What the index writes to, and with which codes, comes with the
// call that writes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/sink.h"
#include "printer/output_channel.h"
#include "printer/printer_codes.h"
#include "text/bounded.h"
#include "text/name_index.h"
#include "text/name_table.h"
#include "text/printed_line.h"

namespace listovane {

constexpr int kRoutineLimit = 20;
static_assert(kRoutineLimit <= kTableSlots);

// The keyword a routine was declared with.
enum class RoutineKind : uint8_t { kProcedure, kFunction };

class RoutineIndex {
 public:
  // The routines recorded, 0 to kRoutineLimit; entry k is counted from 1.
  int count() const { return count_; }
  bool full() const { return count_ == kRoutineLimit; }

  // The declaration pass. Call the two Record functions only while the index is not full.

  // Records the routine that `line` declares with PROCEDURE or FUNCTION in capitals, if
  // it declares one.
  void RecordDeclaration(const SourceLine& line);
  // Records `name` as the next entry. A procedure of an empty name is numbered and
  // reported as a function.
  void Record(const Name60& name, RoutineKind kind);
  // After the last record: numbers the entries in declaration order (procedures 1, 2,
  // ..., functions -1, -2, ...) and indexes their names for the listing pass.
  void NumberRoutines();

  // After numbering.

  const Name60& name(int entry) const { return names_[static_cast<size_t>(entry - 1)]; }
  int16_t number(int entry) const { return numbers_[static_cast<size_t>(entry - 1)]; }
  // The index of the names, for a search that finds them along with other names.
  const NameIndex& name_index() const { return name_index_; }

  // The entries whose name may stand as a whole word in `stripped_line`.
  NameIndex::Slots Candidates(const SourceLine& stripped_line) const {
    if (count_ == 0) return 0;
    return name_index_.CandidatesByRuns(stripped_line.padded_data(), stripped_line.length());
  }

  // Writes to `out`, laid out for `channel` (a null sink when nothing is printed), an
  // annotation line for each entry among `candidates` whose name stands as a whole word
  // in `stripped_line`, and marks the name in `current_line`; in table order. The other
  // entries are passed over without a search: `candidates` holds at least those whose
  // name may stand in the line (Candidates, or a search of name_index()); slots past
  // count() are ignored.
  void Annotate(NameIndex::Slots candidates, const SourceLine& stripped_line,
                PrintedLine& current_line, OutputChannel channel, const PrinterCodes& codes,
                TextSink& out) const {
    if (candidates == 0) return;  // most lines: no slot to mask
    candidates &= NameIndex::FirstSlots(count_);
    if (candidates != 0)
      AnnotateCandidates(candidates, stripped_line, current_line, channel, codes, out);
  }

  // Writes the report of every entry to `out`, the listing's channel `channel`; a form
  // feed follows on the printer.
  void PrintReport(OutputChannel channel, TextSink& out) const;

 private:
  void AnnotateCandidates(NameIndex::Slots candidates, const SourceLine& stripped_line,
                          PrintedLine& current_line, OutputChannel channel,
                          const PrinterCodes& codes, TextSink& out) const;
  // Entry `entry`'s annotation and marks when its name stands as a whole word where it
  // first occurs in stripped_line.
  void AnnotateEntry(int entry, const SourceLine& stripped_line, PrintedLine& current_line,
                     OutputChannel channel, const PrinterCodes& codes, TextSink& out) const;

  NameTable names_{};  // slots past count_ stay empty
  // As recorded: each name's length, negated for a function. Its sign tells the kind
  // when the entries are numbered.
  std::array<int16_t, kRoutineLimit> signed_lengths_{};
  std::array<int16_t, kRoutineLimit> numbers_{};  // from NumberRoutines on
  int count_ = 0;
  NameIndex name_index_;  // of names_, from NumberRoutines on
};

}  // namespace listovane
