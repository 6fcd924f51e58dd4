// Reads the whole source once as UTF-8, to learn whether it is UTF-8 and how many of
// its characters have no code page 437 form.
#include "run/source_encoding.h"

#include <string>

#include "text/utf8.h"

namespace listovane {

EncodingDecision DecideEncoding(TextReader& source, EncodingSetting setting) {
  if (setting == EncodingSetting::kCp437) return {};
  Utf8Census census;
  std::string line;
  // Line ends are ASCII, so no sequence spans two lines: the lines tell all.
  while (!source.AtEnd()) {
    source.ReadRawLine(line);
    CountUtf8(line, source.LastLineWasFirst(), census);
  }
  source.Rewind();
  if (setting == EncodingSetting::kUtf8) {
    return {true, census.no_form + census.ill_formed};
  }
  if (census.ill_formed == 0 && census.above_ascii) return {true, census.no_form};
  return {};
}

}  // namespace listovane
