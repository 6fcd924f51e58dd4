// Follows the structure of a Pascal source word by word, as far as the keyword stage
// needs it: whether the place reached lies outside every routine, where a lone "var"
// line opens a section of global variables. docs/any-case.md gives the rule as a table.
#pragma once

#include <array>
#include <cstdint>

#include "text/pascal_words.h"

namespace listovane {

class RoutineBounds {
 public:
  // Back to the start of a source.
  void Restart() { *this = RoutineBounds(); }

  // The next word of code.
  void Word(PascalWord word) {
    // A name or a reserved word without a role matters only to the words before it.
    if (word > PascalWord::kReserved || Awaits()) TakeWord(word);
  }
  // The next byte of code that is no word byte and no blank (":=" is one, ":"):
  // ";", "=", "(", ")" and "[" matter, every other one only ends what the words before
  // it began. "(" and ")" count only in a heading's parameter list, unless the last
  // word or mark awaits them.
  void Mark(char mark) {
    if (mark == '=' || Awaits() || ((mark == '(' || mark == ')') && HeadingOnTop())) {
      TakeMark(mark);
    }
  }

  // The last word or mark began something that the next one decides.
  bool Awaits() const { return pending_ != Pending::kNone || after_equals_ || after_of_; }

  // The innermost frame is a routine's heading, whose "(" and ")" count.
  bool HeadingOnTop() const { return depth_ > 0 && overflow_ == 0 && Top() == Frame::kHeading; }

  // No routine has begun whose body has not ended, and no record, object or class type
  // is open.
  bool OutsideEveryRoutine() const { return routines_ == 0 && types_ == 0; }

 private:
  enum class Frame : uint8_t {
    kHeading,       // a routine's heading, up to its first declaration or its body
    kDeclarations,  // a routine's declarations, before its body
    kBody,          // a routine's body, from its begin
    kAsmBody,       // a routine's body, from its asm
    kBlock,         // begin, try or a case statement, inside a body
    kAsm,           // an asm block inside a body
    kType,          // a record, object, class or interface type
  };
  enum class Section : uint8_t { kMain, kInterface, kImplementation };
  // What the last words began that the next word or mark decides.
  enum class Pending : uint8_t {
    kNone,
    kHeading,       // procedure, function, constructor, destructor: a name makes a heading
    kOperator,      // operator: any name or operator symbol makes a heading
    kTypeWord,      // "= class": "of" or ";" makes no type, else a type opens
    kTypeParents,   // "= class(": up to the ")"
    kAfterParents,  // "= class(...)": ";" makes no type, else a type opens
  };

  void TakeWord(PascalWord word);
  void TakeMark(char mark);
  bool InAsm() const;
  void Push(Frame frame);
  void Pop();
  Frame Top() const { return frames_[depth_ - 1]; }
  bool IsRoutine(Frame frame) const {
    return frame == Frame::kHeading || frame == Frame::kDeclarations || frame == Frame::kBody ||
           frame == Frame::kAsmBody;
  }
  // A heading with a name.
  void Heading();
  // Ends the heading on top: what follows is the routine's declarations.
  void EndHeading();
  // "end": closes the innermost block, body or type.
  void End();
  // Starts a new part of the source with nothing open.
  void Clear();

  static constexpr int kDepth = 64;
  std::array<Frame, kDepth> frames_{};
  int depth_ = 0;
  int overflow_ = 0;        // frames past kDepth, taken as blocks
  int routines_ = 0;        // routine frames on the stack
  int types_ = 0;           // type frames on the stack
  int heading_parens_ = 0;  // open "(" of the heading on top
  int type_parens_ = 0;     // open "(" of "= class("
  Section section_ = Section::kMain;
  Pending pending_ = Pending::kNone;
  bool after_equals_ = false;  // the last word or mark was "="
  bool after_of_ = false;      // the last word was "of"
};

}  // namespace listovane
