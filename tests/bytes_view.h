// Shows bytes readably in test failures: printable ASCII as itself, the escape
// character as <ESC>, other bytes as <hh>, CR LF as <CR><LF>.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace listovane::testing {

inline std::string Readable(std::string_view bytes) {
  std::string out;
  for (const unsigned char byte : bytes) {
    if (byte == 0x1B) {
      out += "<ESC>";
    } else if (byte == '\r') {
      out += "<CR>";
    } else if (byte == '\n') {
      out += "<LF>\n";
    } else if (byte >= 0x20 && byte < 0x7F && byte != '<') {
      out += static_cast<char>(byte);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", byte);
      out += hex;
    }
  }
  return out;
}

}  // namespace listovane::testing

// EXPECT_BYTES(actual, expected): compares byte strings, shows both readably.
#define EXPECT_BYTES(actual, expected) \
  EXPECT_EQ(::listovane::testing::Readable(actual), ::listovane::testing::Readable(expected))
