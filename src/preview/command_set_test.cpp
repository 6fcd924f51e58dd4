// Finding a stream's command set: from a profile number, a command-file family, or
// the set-up strings that open every stream of a built-in profile.
#include "preview/command_set.h"

#include <gtest/gtest.h>

#include <string>

#include "printer/builtin_profiles.h"

namespace listovane::preview {
namespace {

using namespace std::string_literals;

TEST(RecognizeCommandSet, FromTheSetupStrings) {
  // The s suffix makes this a std::string that keeps the NUL after DF; a plain literal would end
  // there and lose the line end. ESC stands in its own literal because D and F are hex digits and
  // would be read into the \x escape.
  const std::string tab =
      "\x1B"
      "DF\x00\r\n"s;
  // Profile 2 is tried before profile 1 and its string opens this stream too, but ESC l follows it
  // instead of CR LF, so the search goes on to profile 1.
  EXPECT_EQ(RecognizeCommandSet("\x1B@\x1B"
                                "CB\x1BN\x04\x1Bl\x02\r\n" +
                                tab),
            CommandSet::kEpsonFx);
  EXPECT_EQ(RecognizeCommandSet("\x1B@\x1B"
                                "CB\x1BN\x04\r\n" +
                                tab),
            CommandSet::kEpsonMx);
  // Here each command is led by 9B, which is ESC with the high bit set, so no string starting with
  // 1B matches.
  EXPECT_EQ(RecognizeCommandSet("\x9B@\x9B"
                                "CB\x9BN\x04\x9Bl\x02\r\n" +
                                tab),
            CommandSet::kPanasonic);
  // Profiles 3 and 5 share their set-up; the Okidata set reads both.
  EXPECT_EQ(RecognizeCommandSet("\x12\x1B"
                                "CB\x1BN\x04\x1BX\x02P\r\n" +
                                tab),
            CommandSet::kOkidata);
}

TEST(RecognizeCommandSet, NoneForOtherStreams) {
  EXPECT_EQ(RecognizeCommandSet(""), std::nullopt);
  EXPECT_EQ(RecognizeCommandSet("PROGRAM Demo;\r\n"), std::nullopt);
  // Profile 2's string is whole here; only the CR LF that must follow it is absent.
  EXPECT_EQ(RecognizeCommandSet("\x1B@\x1B"
                                "CB\x1BN\x04"),
            std::nullopt);  // cut short
  // The match is made at the first byte only, so a leading line end defeats it.
  EXPECT_EQ(RecognizeCommandSet("\r\n\x1B@\x1B"
                                "CB\x1BN\x04\r\n"),
            std::nullopt);
}

TEST(RecognizeCommandSet, EverySetupStringFitsWhatThePreviewPeeks) {
  for (int number = 1; number <= kBuiltinProfileCount; ++number) {
    // The 2 is for CR LF: profile 1's 11 bytes need 13 of the 16.
    EXPECT_LE(BuiltinProfile(number).init_string.size() + 2, kSetupStringBytes) << number;
  }
}

TEST(ProfileCommandSet, OneToFive) {
  EXPECT_EQ(ProfileCommandSet(1), CommandSet::kEpsonFx);
  EXPECT_EQ(ProfileCommandSet(2), CommandSet::kEpsonMx);
  // Asked for by number, profile 3 keeps its own set, though its set-up string is recognised as
  // Okidata's.
  EXPECT_EQ(ProfileCommandSet(3), CommandSet::kIbm);
  EXPECT_EQ(ProfileCommandSet(4), CommandSet::kPanasonic);
  EXPECT_EQ(ProfileCommandSet(5), CommandSet::kOkidata);
  EXPECT_EQ(ProfileCommandSet(0), std::nullopt);
  EXPECT_EQ(ProfileCommandSet(6), std::nullopt);
  EXPECT_EQ(ProfileCommandSet(7), std::nullopt);
}

TEST(CommandFileCommandSet, FamilyNames) {
  EXPECT_EQ(CommandFileCommandSet("epson"), CommandSet::kEpsonFx);
  EXPECT_EQ(CommandFileCommandSet("ibm"), CommandSet::kIbm);
  EXPECT_EQ(CommandFileCommandSet("panasonic"), CommandSet::kPanasonic);
  EXPECT_EQ(CommandFileCommandSet("okidata"), CommandSet::kOkidata);
  // Names are compared exactly, case included.
  EXPECT_EQ(CommandFileCommandSet("Epson"), std::nullopt);
  EXPECT_EQ(CommandFileCommandSet(""), std::nullopt);
}

}  // namespace
}  // namespace listovane::preview
