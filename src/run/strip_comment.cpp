#include "run/strip_comment.h"

namespace listovane {

// Placeholder until comment stripping is built: the line is kept whole.
void StripComment(std::string_view, char&, const SourceLine& line, SourceLine& result) {
  if (&line != &result) result = line;
}

}  // namespace listovane
