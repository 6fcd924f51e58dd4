// The words that the keyword stage's quick reading passes over while nothing awaits
// (RoutineBounds::ActsOn false) must change nothing in the bounds, in every place a
// reading can reach: otherwise a word added to the bounds' rules but not to ActsOn would
// be lost without a failing test.
#include "run/routine_bounds.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace listovane {
namespace {

using W = PascalWord;
using Token = std::variant<W, char>;

// The bounds after `tokens`, each word given as the quick reading gives it.
RoutineBounds After(const std::vector<Token>& tokens) {
  RoutineBounds bounds;
  for (const Token& token : tokens) {
    if (const W* word = std::get_if<W>(&token)) {
      bounds.WordAfter(*word, RoutineBounds::Before::kOther);
    } else {
      bounds.MarkAfter(std::get<char>(token));
    }
  }
  return bounds;
}

TEST(RoutineBounds, WordsThatDoNotActChangeNothingAnywhere) {
  const std::vector<std::vector<Token>> places = {
      {},
      {W::kProcedure, W::kName},
      {W::kProcedure, W::kName, '('},
      {W::kProcedure, W::kName, '(', W::kVar, W::kName, ':', W::kName, ')'},
      {W::kFunction, W::kName, ':', W::kName, ';'},
      {W::kFunction, W::kName, ';', W::kVar},
      {W::kProcedure, W::kName, ';', W::kBegin},
      {W::kProcedure, W::kName, ';', W::kBegin, W::kCase},
      {W::kProcedure, W::kName, ';', W::kAsm},
      {W::kProcedure, W::kName, ';', W::kBegin, W::kEnd, ';'},
      {W::kProcedure, W::kName, ';', W::kProcedure, W::kName, ';'},
      {W::kInterface},
      {W::kInterface, W::kProcedure, W::kName, ';'},
      {W::kImplementation},
      {W::kType, W::kName, '=', W::kRecord},
      {W::kType, W::kName, '=', W::kRecord, W::kCase},
      {W::kInitialization},
  };
  const auto last = static_cast<unsigned>(W::kClassLike);
  for (size_t p = 0; p < places.size(); ++p) {
    const RoutineBounds bounds = After(places[p]);
    if (bounds.AwaitsToken()) continue;  // then every token is given
    for (unsigned value = 0; value <= last; ++value) {
      const auto word = static_cast<W>(value);
      if (RoutineBounds::ActsOn(word, bounds.HeadingOnTop())) continue;
      RoutineBounds taken = bounds;
      taken.WordAfter(word, RoutineBounds::Before::kOther);
      EXPECT_TRUE(taken == bounds) << "place " << p << ", word " << value;
    }
  }
}

}  // namespace
}  // namespace listovane
