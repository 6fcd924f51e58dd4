// Numbers as the HTML back end writes them into style sheets and SVG: at most four
// decimals, without trailing zeros, so that the pages stay small and stable.
#pragma once

#include <cstdio>
#include <string>

namespace listovane::preview {

inline std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string out(text);
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  if (out == "-0") out = "0";
  return out;
}

inline std::string Points(double value) { return Decimal(value) + "pt"; }

}  // namespace listovane::preview
