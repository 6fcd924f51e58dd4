// The once-per-run decision whether the source is read as UTF-8 (converted to code
// page 437) or byte for byte, made from the whole file before anything is listed.
#pragma once

#include <cstdint>

#include "platform/encoding_setting.h"
#include "platform/text_reader.h"

namespace listovane {

struct EncodingDecision {
  bool utf8 = false;
  // The characters of the whole file that print as "?": characters code page 437
  // lacks, and (UTF-8 by the setting) each byte of an ill-formed sequence.
  int64_t replaced = 0;
};

// Reads `source` from its first line to its end and rewinds it (nothing is read for
// kCp437). Throws IoError when the file cannot be read.
EncodingDecision DecideEncoding(TextReader& source, EncodingSetting setting);

}  // namespace listovane
