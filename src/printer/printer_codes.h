// The run's 13 printer codes, addressed by the role each plays in the listing. The
// entry order is the order of the built-in profile tables and of the lines of a
// printer command file.
#pragma once

#include <array>
#include <cstddef>

#include "text/bounded.h"

namespace listovane {

enum class Code : size_t {
  kBraceCommentOn,  // before a "{" comment
  kSmallPrintOn,    // before a "(*" comment; opens every annotation
  kNormalPrint,     // after a comment; closes every annotation
  kDeclMarkOn,      // before a routine name; before a long title line
  kDeclMarkOff,
  kLocalVarOn,  // around a local variable name
  kLocalVarOff,
  kGlobalVarOn,  // around a global variable name and the heading's file name
  kGlobalVarOff,
  kIndexTab,  // moves to the annotation tab stop on the printer
  kWideOn,    // first code of a short title line
  kTitleOn,
  kTitleOff,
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
