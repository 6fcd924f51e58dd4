// Lines for testing the case and record stage and the nesting stage against those stages
// as first written (tests/reference/), with one search of the whole line per form of a
// word: tricky lines and random ones made of the block words in every mix of letters,
// glued to letters and delimiters, literals, the block marker and bytes that fold onto
// letters or the quote.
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
    "\acase\a",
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

}  // namespace listovane::testing
