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
  // The token of code before a word, where the bounds need it: "class" and "interface"
  // open a type only right after "=", and "object" opens none right after "of".
  enum class Before : uint8_t { kOther, kEquals, kOf };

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

  // Awaits() where the reading gives the bounds WordAfter and MarkAfter only.
  bool AwaitsToken() const { return pending_ != Pending::kNone; }

  // A reading that passes over the words and marks that change nothing while no heading
  // or type word awaits its next token: Word and Mark as if every token had come, given
  // the token before the word (`before`, which matters only to "class", "interface",
  // the class-like words and "object"). Awaits() then tells only what a heading or type
  // word awaits, which that reading must give every token; a word or mark it passes over
  // while none does acts on nothing.
  void WordAfter(PascalWord word, Before before) {
    after_equals_ = before == Before::kEquals;
    after_of_ = before == Before::kOf;
    TakeWord(word);
    after_equals_ = false;
    after_of_ = false;
  }
  void MarkAfter(char mark) {
    if (Awaits() || ((mark == '(' || mark == ')') && HeadingOnTop())) TakeMark(mark);
    after_equals_ = false;
    after_of_ = false;
  }
  // Whether WordAfter acts on `word` while nothing awaits: the words that open or close
  // a routine, a block or a type, that begin a unit's part, and "var"; with a heading on
  // top (`heading`) also those that end it.
  static constexpr bool ActsOn(PascalWord word, bool heading) {
    using W = PascalWord;
    switch (word) {
      case W::kProcedure:
      case W::kFunction:
      case W::kConstructor:
      case W::kDestructor:
      case W::kOperator:
      case W::kBegin:
      case W::kAsm:
      case W::kTry:
      case W::kCase:
      case W::kRecord:
      case W::kObject:
      case W::kClass:
      case W::kClassLike:
      case W::kInterface:
      case W::kImplementation:
      case W::kInitialization:
      case W::kFinalization:
      case W::kEnd:
      case W::kVar:
        return true;
      case W::kForward:
      case W::kExternal:
      case W::kConst:
      case W::kType:
      case W::kLabel:
      case W::kResourcestring:
      case W::kThreadvar:
      case W::kExports:
      case W::kProperty:
      case W::kUses:
        return heading;
      default:
        return false;
    }
  }

  // The innermost frame is a routine's heading, whose "(" and ")" count.
  bool HeadingOnTop() const { return depth_ > 0 && overflow_ == 0 && Top() == Frame::kHeading; }

  // No routine has begun whose body has not ended, and no record, object or class type
  // is open.
  bool OutsideEveryRoutine() const { return routines_ == 0 && types_ == 0; }

  // Two readings that have reached the same place.
  friend bool operator==(const RoutineBounds&, const RoutineBounds&) = default;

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
