#include "run/routine_bounds.h"

namespace listovane {

using W = PascalWord;

bool RoutineBounds::InAsm() const {
  return depth_ > 0 && overflow_ == 0 && (Top() == Frame::kAsm || Top() == Frame::kAsmBody);
}

void RoutineBounds::Push(Frame frame) {
  if (depth_ == kDepth) {
    ++overflow_;
    return;
  }
  frames_[depth_++] = frame;
  if (IsRoutine(frame)) ++routines_;
  if (frame == Frame::kType) ++types_;
  if (frame == Frame::kHeading) heading_parens_ = 0;
}

void RoutineBounds::Pop() {
  if (overflow_ > 0) {
    --overflow_;
    return;
  }
  if (depth_ == 0) return;
  const Frame frame = frames_[--depth_];
  if (IsRoutine(frame)) --routines_;
  if (frame == Frame::kType) --types_;
}

void RoutineBounds::Clear() {
  depth_ = 0;
  overflow_ = 0;
  routines_ = 0;
  types_ = 0;
}

void RoutineBounds::EndHeading() {
  // Within its parameter list the heading goes on ("var" and "procedure" parameters).
  if (depth_ > 0 && overflow_ == 0 && Top() == Frame::kHeading && heading_parens_ == 0) {
    frames_[depth_ - 1] = Frame::kDeclarations;
  }
}

void RoutineBounds::Heading() {
  // A heading whose parameter list never closed (cut with its line) ends here.
  if (depth_ > 0 && overflow_ == 0 && Top() == Frame::kHeading) {
    heading_parens_ = 0;
    EndHeading();
  }
  // A heading stands among declarations. Met inside a body or a block, it shows that an
  // end was missed: the innermost declarations that can hold it are where it stands.
  while (depth_ > 0 && overflow_ == 0 && Top() != Frame::kDeclarations && Top() != Frame::kType) {
    Pop();
  }
  if (overflow_ > 0) return;
  // A method declared in its type, or a routine declared in a unit's interface part:
  // no body follows.
  if (depth_ > 0 && Top() == Frame::kType) return;
  if (depth_ == 0 && section_ == Section::kInterface) return;
  Push(Frame::kHeading);
}

void RoutineBounds::End() {
  // Routines whose body never came (methods of a type not seen as one) end with it.
  while (depth_ > 0 && overflow_ == 0 &&
         (Top() == Frame::kHeading || Top() == Frame::kDeclarations)) {
    Pop();
  }
  Pop();
}

void RoutineBounds::TakeWord(PascalWord word) {
  if (InAsm()) {
    // Assembler text: only its end counts.
    if (word == W::kEnd) End();
    return;
  }
  const bool after_equals = after_equals_;
  after_equals_ = false;
  const bool after_of = after_of_;
  after_of_ = word == W::kOf;
  switch (pending_) {
    case Pending::kHeading:
    case Pending::kOperator:
      // A name makes a heading; a reserved word ("procedure of object") a type.
      pending_ = Pending::kNone;
      if (!IsReserved(word)) {
        Heading();
        return;
      }
      break;
    case Pending::kTypeWord:
    case Pending::kAfterParents:
      // "class of T" is a class reference; "objcclass external" is still a type's head.
      if (word == W::kOf) {
        pending_ = Pending::kNone;
        return;
      }
      if (word == W::kExternal) return;
      pending_ = Pending::kNone;
      Push(Frame::kType);
      break;
    case Pending::kTypeParents:
      return;
    case Pending::kNone:
      break;
  }
  switch (word) {
    case W::kProcedure:
    case W::kFunction:
    case W::kConstructor:
    case W::kDestructor:
      EndHeading();
      pending_ = Pending::kHeading;
      break;
    case W::kOperator:
      EndHeading();
      pending_ = Pending::kOperator;
      break;
    case W::kBegin:
    case W::kAsm: {
      const bool asm_word = word == W::kAsm;
      if (depth_ > 0 && overflow_ == 0 &&
          (Top() == Frame::kHeading || Top() == Frame::kDeclarations)) {
        frames_[depth_ - 1] = asm_word ? Frame::kAsmBody : Frame::kBody;
      } else {
        Push(asm_word ? Frame::kAsm : Frame::kBlock);
      }
      break;
    }
    case W::kTry:
      Push(Frame::kBlock);
      break;
    case W::kCase:
      // The variant part of a record ends with the record.
      if (depth_ == 0 || overflow_ > 0 || Top() != Frame::kType) Push(Frame::kBlock);
      break;
    case W::kRecord:
      Push(Frame::kType);
      break;
    case W::kObject:
      if (!after_of) Push(Frame::kType);
      break;
    case W::kClass:
    case W::kClassLike:
      if (after_equals) pending_ = Pending::kTypeWord;
      break;
    case W::kInterface:
      if (after_equals) {
        pending_ = Pending::kTypeWord;
      } else {
        Clear();
        section_ = Section::kInterface;
      }
      break;
    case W::kImplementation:
      Clear();
      section_ = Section::kImplementation;
      break;
    case W::kInitialization:
      Clear();
      Push(Frame::kBlock);
      break;
    case W::kFinalization:
      if (depth_ == 0) Push(Frame::kBlock);
      break;
    case W::kEnd:
      End();
      break;
    case W::kForward:
    case W::kExternal:
      // A heading declared forward or external has no body here.
      if (depth_ > 0 && overflow_ == 0 && Top() == Frame::kHeading && heading_parens_ == 0) Pop();
      break;
    case W::kVar:
    case W::kConst:
    case W::kType:
    case W::kLabel:
    case W::kResourcestring:
    case W::kThreadvar:
    case W::kExports:
    case W::kProperty:
    case W::kUses:
      EndHeading();
      break;
    default:
      break;
  }
}

void RoutineBounds::TakeMark(char mark) {
  if (InAsm()) return;
  after_equals_ = mark == '=';
  after_of_ = false;
  switch (pending_) {
    case Pending::kHeading:
      // "procedure(" and "procedure;" are procedure types.
      pending_ = Pending::kNone;
      break;
    case Pending::kOperator:
      pending_ = Pending::kNone;
      if (mark != ';' && mark != ')' && mark != ',') {
        Heading();
        return;
      }
      break;
    case Pending::kTypeWord:
      if (mark == ';') {
        pending_ = Pending::kNone;  // declared ahead: "TFoo = class;"
        return;
      }
      if (mark == '(') {
        pending_ = Pending::kTypeParents;
        type_parens_ = 1;
        return;
      }
      pending_ = Pending::kNone;
      Push(Frame::kType);
      break;
    case Pending::kTypeParents:
      if (mark == '(') ++type_parens_;
      if (mark == ')' && --type_parens_ == 0) pending_ = Pending::kAfterParents;
      return;
    case Pending::kAfterParents:
      pending_ = Pending::kNone;
      if (mark == ';') return;  // "EFoo = class(Exception);" has no members
      Push(Frame::kType);
      break;
    case Pending::kNone:
      break;
  }
  if (depth_ > 0 && overflow_ == 0 && Top() == Frame::kHeading) {
    if (mark == '(') ++heading_parens_;
    if (mark == ')' && heading_parens_ > 0) --heading_parens_;
  }
}

}  // namespace listovane
