// Test input shared by the global and local variable stage tests.
#pragma once

#include <string>

namespace listovane::testing {

// " A, B, ..., V: integer;": 22 names, the letters A to V, two more than a table holds.
inline std::string TwentyTwoNames() {
  std::string line = " ";
  for (char c = 'A'; c <= 'V'; ++c) {
    line += c;
    line += c == 'V' ? ": integer;" : ", ";
  }
  return line;
}

}  // namespace listovane::testing
