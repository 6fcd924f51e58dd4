// libFuzzer entry of the preview: every input is a printer stream with a short head
// (see preview_fuzz_input.h); a finding aborts with its description.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "preview_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string finding = listovane::preview::fuzzing::PreviewFinding(data, size);
  if (!finding.empty()) {
    std::fprintf(stderr, "preview fuzz finding: %s\n", finding.c_str());
    std::abort();
  }
  return 0;
}
