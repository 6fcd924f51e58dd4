// Where the listing's annotations stand: the nesting annotations "{begin= n}" and
// "{end  = n}" after a line or on a line of their own, and the index annotations
// "{Proc# n}" and "{Func# n}" on a line ahead of a routine's name.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/bounded.h"

namespace listovane {

// The listing file has no tab stop: annotations end at this column instead.
constexpr int kAnnotationColumn = 76;
// A nesting annotation stays on its line while the line, its comments and codes
// counted at three quarters, is shorter than this.
constexpr int kAnnotationLimit = 67;
// Opens a printer line that holds only an annotation.
constexpr std::string_view kAnnotationLineIndent = "  ";
// Closes the text of every annotation.
constexpr std::string_view kAnnotationClose = "}";

// Where the output step prints the nesting annotation of the line in hand.
enum class AnnotationMode : uint8_t {
  kNone,
  kSameLine,  // after the line
  kOwnLine,   // on a line of its own after it
};

// The nesting annotation of the line in hand.
struct LineAnnotation {
  AnnotationMode mode = AnnotationMode::kNone;
  SourceLine text;  // codes included; meaningful unless mode is kNone
};

}  // namespace listovane
