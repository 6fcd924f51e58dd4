// All run-wide state of one run, with its start values. Run owns one RunState and
// hands each stage exactly the pieces it works on.
#pragma once

#include <cstdint>
#include <string>

#include "index/routine_table.h"
#include "printer/printer_codes.h"
#include "run/detect_program_kind.h"
#include "styles/nesting.h"
#include "text/bounded.h"

namespace listovane {

struct RunState {
  // Setup.
  // Paths and names are whole: the host's, or as typed and derived, never cut.
  std::string SavedDirectory;  // the start directory, a host path
  std::string SourceDirectory;
  std::string SourceName;
  std::string CopyName;
  std::string ListingName;
  KeywordText ProgramKeyword;
  int16_t PrinterChoice = 1;
  uint8_t CopyMode = 0;
  uint8_t ModulateGlobals = 1;
  PrinterCodes Codes;

  // The line in hand: as read (whole, its own bytes), and as the stages see it.
  std::string RawLine;
  SourceLine CurrentLine;
  SourceLine StrippedLine;
  SourceLine PendingAnnotation;
  uint8_t LineLength = 0;
  // Counts the lines of both passes; 64 bits, so files of any length are listed.
  int64_t LineCounter = 0;

  // Routine index.
  uint8_t NextRoutine = 1;
  NameTable RoutineTable{};
  RoutineNumberTable RoutineNumbers{};
  char StopKey = 0;

  // Global and local variables.
  uint8_t InGlobalVars = 0;
  uint8_t GlobalVarCount = 0;
  NameTable GlobalVarTable{};
  uint8_t LocalVarCount = 0;
  NameTable LocalVarTable{};
  uint8_t LocalState = 0;

  // Carried from line to line in the listing pass.
  char CommentState = 0;
  uint8_t AnnotationMode = kNoAnnotation;
  uint8_t TitleDone = 0;
  int16_t RoutinesAhead = 0;
  int16_t NestDepth = 0;
};

}  // namespace listovane
