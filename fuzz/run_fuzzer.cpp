// libFuzzer entry: every input is one whole run on an in-memory platform (see
// fuzz_input.h for how the bytes are laid out).
#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  listovane::fuzzing::RunFuzzInput(data, size);
  return 0;
}
