// Everything a run uses of the machine, handed to Run by main (the host) or by tests
// and the fuzz target (in-memory doubles).
#pragma once

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/encoding_setting.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"
#include "platform/keyword_setting.h"
#include "platform/sink.h"

namespace listovane {

struct Platform {
  Console& console;
  Keyboard& keyboard;
  FileSystem& files;
  const Clock& clock;
  TextSink& printer;                   // "LPT1"
  std::vector<std::string> arguments;  // the parameters, first to last, without the program name
  EncodingSetting encoding = EncodingSetting::kDecide;  // LISTOVANE_ENCODING
  KeywordCase keywords = KeywordCase::kCapitalsOnly;    // LISTOVANE_KEYWORDS
};

}  // namespace listovane
