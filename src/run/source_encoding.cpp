// Reads the whole source once as UTF-8, to learn whether it is UTF-8 and how many of
// its characters have no code page 437 form.
#include "run/source_encoding.h"

#include <string_view>

#include "text/utf8.h"

namespace listovane {

EncodingDecision DecideEncoding(TextReader& source, EncodingSetting setting) {
  if (setting == EncodingSetting::kCp437) return {};
  // Line ends are ASCII, so no sequence spans two lines, and no line is told apart
  // from another but the first, whose opening byte-order mark opens the file: the bytes
  // up to the end or a Ctrl-Z, taken as they come, count as the lines would. Most of
  // them are ASCII, which the census passes over many bytes at a time.
  Utf8Counter counter;
  for (std::string_view bytes = source.ReadRawBytes(); !bytes.empty();
       bytes = source.ReadRawBytes()) {
    counter.Add(bytes);
  }
  const Utf8Census census = counter.Finish();
  source.Rewind();
  if (setting == EncodingSetting::kUtf8) {
    return {true, census.no_form + census.ill_formed};
  }
  if (census.ill_formed == 0 && census.above_ascii) return {true, census.no_form};
  return {};
}

}  // namespace listovane
