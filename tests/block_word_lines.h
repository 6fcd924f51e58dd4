// Lines for testing the case and record stage and the nesting stage against those stages
// as first written, with one search of the whole line per form of a word: tricky lines
// and random ones made of the block words in every mix of letters, glued to letters and
// delimiters, literals, the block marker and bytes that fold onto letters or the quote.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "printer/annotation_layout.h"
#include "printer/printer_codes.h"
#include "styles/case_blocks.h"
#include "styles/nesting.h"
#include "text/bounded.h"
#include "text/line_search.h"
#include "text/whole_word.h"

namespace listovane::testing {

// Lines that have tripped, or could trip, a search that judges fewer places than all.
inline const std::string_view kTrickyBlockLines[] = {
    "",
    "begin",
    "end",
    "end;",
    "  BEGIN",
    "Begin End",
    "beginx begin",
    "xbegin Begin",
    "Begin BEGIN",
    "bEgin begin",
    "legend end",
    "Ending END",
    "endend end",
    "ENDing End",
    "  case Key of",
    "  Case Key of",
    "  CASE KEY OF",
    "  cAse x of",
    "    case Tag: Byte of",
    "    Case Tag : T of",
    "case Tag: Byte of",
    "  x: case",
    "  c := UpCase(c);",
    "  Cases CASE",
    "recordrecord",
    "recorded Record",
    "  Record recorded",
    "  p: rEcord",
    "\tcase x of",
    "implementation",
    "IMPLEMENTATION",
    "Implementationimplementation implementation",
    "  s := 'case of'; end",
    "  s := 'begin'",
    "case x of 'y'",
    "x 'case",
    "x '",
    "'",
    "''",
    "begin 'it''s' end",
    "  r = record 'x'; y",
    "end 'abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnop' begin",
    "  case x of beGin",
    "begin case x of beGin",
    "beGin",
    "xbeGin beGin",
    "@begin`end[end{",
    "begin#end^case@record",
    "\x07"
    "case\x07",
    "(*begin*) {end}",
    "BEGINEND ENDBEGIN",
    "eNd End",
    "  case",
    "case ",
    " case : ",
    "        end;",
    "                begin",
    "                                        end",
};

// Pieces of random lines.
inline constexpr std::string_view kBlockLinePieces[] = {
    "begin",
    "Begin",
    "BEGIN",
    "bEgin",
    "beGin",
    "begiN",
    "end",
    "End",
    "END",
    "eNd",
    "enD",
    "case",
    "Case",
    "CASE",
    "cAse",
    "casE",
    "record",
    "Record",
    "RECORD",
    "reCord",
    "implementation",
    "Implementation",
    "IMPLEMENTATION",
    "implementatioN",
    "beg",
    "en",
    "ca",
    "rec",
    "imp",
    "x",
    "Y",
    "_",
    "1",
    " ",
    " ",
    " ",
    "  ",
    "    ",
    "\t",
    ";",
    ":",
    ".",
    ",",
    "(",
    ")",
    "[",
    "]",
    "{",
    "}",
    "*",
    "#",
    "@",
    "`",
    "^",
    "=",
    "+",
    "-",
    "/",
    "<",
    ">",
    "'",
    "''",
    "'x'",
    "\x07",
    "\xE9",
    "\xC5",
    " beGin",
    "legend",
    "append",
    "UpCase",
    "ead",
    "eed",
    "proc",
};

// A random line of up to about 130 characters (a SourceLine keeps 120), sometimes
// indented far.
inline std::string RandomBlockLine(std::mt19937& random) {
  std::string text;
  if (random() % 4 == 0) text.append(random() % 40, ' ');
  const size_t pieces = random() % 24;
  for (size_t i = 0; i < pieces && text.size() < 130; ++i) {
    text += kBlockLinePieces[random() % std::size(kBlockLinePieces)];
  }
  return text;
}

// `text` as a SourceLine whose bytes after its end hold words and quotes, as a line
// buffer used for a longer line before does.
inline SourceLine WithStaleTail(std::string_view text) {
  SourceLine line(std::string(text) + "begin'end'Case'RECORD'begin'end'case");
  line.Truncate(static_cast<int>(std::min<size_t>(text.size(), SourceLine::kCapacity)));
  return line;
}

// The positions as a list, for messages.
inline std::string Shown(const Positions& positions) {
  std::string shown;
  for (int at = positions.FirstFrom(0); at >= 0; at = positions.FirstFrom(at + 1)) {
    shown += std::to_string(at) + " ";
  }
  return shown;
}

// The case and record stage as first written.
namespace first_written {

inline bool IsVariantHead(const SourceLine& line) {
  return line.Contains(":") &&
         (line.Contains(" case ") || line.Contains(" Case ") || line.Contains(" CASE "));
}

inline void BlankLiterals(SourceLine& w) {
  for (;;) {
    const int open = w.Find("'");
    if (open == 0) return;
    const int close = w.FindFrom("'", open + 1);
    if (close == 0) {
      w.set(open, '\0');
      return;
    }
    if (close == w.length()) {
      w.Truncate(open - 1);
      return;
    }
    const int literal = close - open + 1;
    const int blanks = std::min(literal, 58);
    w.Delete(open, literal - blanks);
    for (int i = 0; i < blanks; ++i) w.set(open + i, ' ');
  }
}

// The keyword as written, capitalised or in capitals, the first found decides; a
// non-whole occurrence is cut away with all before it and the search starts again.
inline bool HoldsWholeKeyword(std::string_view keyword, const SourceLine& line) {
  std::string capitalised(keyword);
  capitalised[0] = static_cast<char>(capitalised[0] - 32);
  std::string capitals(keyword);
  for (char& c : capitals) c = static_cast<char>(c - 32);
  const int length = static_cast<int>(keyword.size());
  SourceLine w = line;
  for (;;) {
    int p = w.Find(keyword);
    if (p == 0) p = w.Find(capitalised);
    if (p == 0) p = w.Find(capitals);
    if (p == 0) return false;
    if (IsWholeWord(p, length, w, kLeadDelimiters, kTrailDelimiters)) return true;
    w.Delete(1, p + length - 1);
  }
}

inline void MarkCaseBlocks(SourceLine& line) {
  if (IsVariantHead(line)) return;
  if (line.Contains("'")) BlankLiterals(line);
  for (const std::string_view keyword : {"case", "implementation", "record"}) {
    if (HoldsWholeKeyword(keyword, line)) {
      line.Append(kBlockMarker);
      return;
    }
  }
}

// The nesting stage as first written.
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
    if (depth_ == old) return false;
    annotation_.mode = AnnotationFits(kAnnotationLimit, current_line, stripped_line)
                           ? AnnotationMode::kSameLine
                           : AnnotationMode::kOwnLine;
    const bool opened = depth_ > old;
    annotation_.text = codes[Code::SmallPrintOn].view();
    annotation_.text.Append(opened ? "{begin= " : "{end  = ");
    char digits[8];
    const auto result = std::to_chars(digits, digits + sizeof digits, opened ? depth_ : old);
    annotation_.text.Append(
        std::string_view(digits, std::min<size_t>(static_cast<size_t>(result.ptr - digits), 3)));
    annotation_.text.Append("}");
    annotation_.text.Append(codes[Code::NormalPrint].view());
    return !opened && old == 1;
  }

  int16_t depth() const { return depth_; }
  const LineAnnotation& annotation() const { return annotation_; }

 private:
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

}  // namespace first_written

}  // namespace listovane::testing
