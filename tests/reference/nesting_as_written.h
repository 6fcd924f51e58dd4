// The nesting stage as first written, with one search of the whole line per form of a
// word, for tests that hold the stage to it.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "printer/annotation_layout.h"
#include "printer/printer_codes.h"
#include "styles/nesting.h"
#include "text/bounded.h"
#include "text/whole_word.h"

namespace listovane::reference {

// Keeps a running block depth across the lines of a listing and builds the note that marks each
// change. Track takes the lines in order, since each call starts from the depth the last one left;
// depth() and annotation() then give the outcome for that line. The words are sought in the
// stripped line, while the printed line only helps decide where the note fits.
class Nesting {
 public:
  explicit Nesting(int16_t depth) : depth_(depth) {}

  bool Track(const PrintedLine& current_line, const SourceLine& stripped_line,
             const PrinterCodes& codes) {
    const int16_t old = depth_;
    annotation_.mode = AnnotationMode::kNone;
    if (HoldsWholeForm({"begin", "Begin", "BEGIN"}, stripped_line)) ++depth_;
    const int marker = stripped_line.Find("beGin");
    if (marker > 0 && IsWholeWord(marker, 5, stripped_line, kLeadDelimiters, kTrailDelimiters)) {
      ++depth_;
    }
    if (HoldsWholeForm({"end", "End", "END"}, stripped_line)) --depth_;
    // A line with both a begin and an end nets to zero and gets no note; the text of an earlier
    // note stays, so the mode must be checked first.
    if (depth_ == old) return false;
    annotation_.mode = AnnotationFits(kAnnotationLimit, current_line, stripped_line)
                           ? AnnotationMode::kSameLine
                           : AnnotationMode::kOwnLine;
    const bool opened = depth_ > old;
    annotation_.text = codes[Code::kSmallPrintOn].view();
    annotation_.text.Append(opened ? "{begin= " : "{end  = ");
    char digits[8];
    // An opening shows the new depth and a closing the old one, so a pair matches: going 1 to 2
    // prints 2, and so does 2 back to 1.
    const auto result = std::to_chars(digits, digits + sizeof digits, opened ? depth_ : old);
    annotation_.text.Append(
        std::string_view(digits, std::min<size_t>(static_cast<size_t>(result.ptr - digits), 3)));
    annotation_.text.Append("}");
    annotation_.text.Append(codes[Code::kNormalPrint].view());
    return !opened && old == 1;
  }

  int16_t depth() const { return depth_; }
  const LineAnnotation& annotation() const { return annotation_; }

 private:
  // The first form found decides: with "beginner" in the line, a later "Begin" is not tried.
  static bool HoldsWholeForm(const std::array<std::string_view, 3>& forms, const SourceLine& line) {
    for (const std::string_view form : forms) {
      const int pos = line.Find(form);
      if (pos > 0) {
        return IsWholeWord(pos, static_cast<int>(form.size()), line, kLeadDelimiters,
                           kTrailDelimiters);
      }
    }
    return false;
  }

  int16_t depth_;
  LineAnnotation annotation_;
};

}  // namespace listovane::reference
