// libFuzzer entry for the host file layer: every input is a small tree of files and
// links and one whole run over it on the host file system (see host_files_input.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "host_files_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string broken =
      listovane::fuzzing::RunHostCase(listovane::fuzzing::DecodeHostInput(data, size));
  if (!broken.empty()) {
    std::fprintf(stderr, "host file layer: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
