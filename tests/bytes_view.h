// Shows bytes readably in test failures: printable ASCII as itself, the escape
// character as <ESC>, other bytes as <hh>, CR LF as <CR><LF>.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace listovane::testing {

inline std::string Readable(std::string_view bytes) {
  std::string out;
  for (const unsigned char c : bytes) {
    if (c == 0x1B) {
      out += "<ESC>";
    } else if (c == '\r') {
      out += "<CR>";
    } else if (c == '\n') {
      out += "<LF>\n";
    } else if (c >= 0x20 && c < 0x7F && c != '<') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace listovane::testing

// EXPECT_BYTES(actual, expected): compares byte strings, shows both readably.
#define EXPECT_BYTES(actual, expected) \
  EXPECT_EQ(::listovane::testing::Readable(actual), ::listovane::testing::Readable(expected))
