#include "styles/case_blocks.h"

namespace listovane {

// Placeholder until block marking is built.
void MarkCaseBlocks(const BlockKeywordList&, SourceLine&) {}

}  // namespace listovane
