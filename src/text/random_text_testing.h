// Random text for the tests that compare a fast search with a plain one: up to
// `max_length` bytes, each drawn from `alphabet` (a byte that appears twice is drawn
// twice as often).
#pragma once

#include <random>
#include <string>
#include <string_view>

namespace listovane {

inline std::string RandomText(std::mt19937& random, std::string_view alphabet, int max_length) {
  std::string text;
  const int length = static_cast<int>(random() % static_cast<unsigned>(max_length + 1));
  for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
  return text;
}

}  // namespace listovane
