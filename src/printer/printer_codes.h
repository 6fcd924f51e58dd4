// The run's 13 printer codes, addressed by the role each plays in the listing. The
// entry order is the order of the built-in profile tables and of the lines of a
// printer command file.
#pragma once

#include <array>
#include <cstddef>

#include "text/bounded.h"

namespace listovane {

enum class Code : size_t {
  BraceCommentOn,  // before a "{" comment
  SmallPrintOn,    // before a "(*" comment; opens every annotation
  NormalPrint,     // after a comment; closes every annotation
  DeclMarkOn,      // before a routine name; before a long title line
  DeclMarkOff,
  LocalVarOn,  // around a local variable name
  LocalVarOff,
  GlobalVarOn,  // around a global variable name and the heading's file name
  GlobalVarOff,
  IndexTab,  // moves to the annotation tab stop on the printer
  WideOn,    // first code of a short title line
  TitleOn,
  TitleOff,
};

constexpr size_t kCodeCount = 13;

struct PrinterCodes {
  std::array<CodeText, kCodeCount> entries{};

  const CodeText& operator[](Code role) const { return entries[static_cast<size_t>(role)]; }
  CodeText& operator[](Code role) { return entries[static_cast<size_t>(role)]; }
  // Entry `number` counted from 1, as command file lines number them.
  CodeText& Entry(int number) { return entries[static_cast<size_t>(number - 1)]; }
};

}  // namespace listovane
