// For tests: bytes written the way printer manuals write them, "1B 2D 01".
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace listovane::testing {

// "1B 45 00" -> the three bytes 1B 45 00; "" -> no bytes.
inline std::string Hex(std::string_view pairs) {
  std::istringstream in{std::string(pairs)};
  std::string out;
  std::string pair;
  while (in >> pair) out.push_back(static_cast<char>(std::strtol(pair.c_str(), nullptr, 16)));
  return out;
}

}  // namespace listovane::testing
