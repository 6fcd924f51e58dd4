// The command line: outputs, command sets, encodings, and the mistakes that end in
// the usage line.
#include "preview/options.h"

#include <gtest/gtest.h>

namespace listovane::preview {
namespace {

// Passes argument lists to ParseOptions and compares the parsed fields, or the message left in
// error when options comes back empty. Values reach the fields either as the next argument or
// after "=", and both spellings are tried. Separate tests call TopOfFormPositions, DefaultInput
// and CreationDate directly with raw text, covering their limits and their empty or malformed
// input. The tests share no state, so they can run in any order.
TEST(ParseOptions, OutputsAndInput) {
  const ParsedOptions parsed = ParseOptions({"--html", "a.html", "--pdf=b.pdf", "LPT1"});
  // Stops the test here on a failed parse, since the lines below dereference options; the parser's
  // message is printed with the failure.
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->html, "a.html");
  EXPECT_EQ(parsed.options->pdf, "b.pdf");
  // Naming a file output turns the terminal default off.
  EXPECT_FALSE(parsed.options->ansi);
  EXPECT_EQ(parsed.options->input, "LPT1");
  // Empty means no command set was asked for, which stays distinct from choosing one.
  EXPECT_EQ(parsed.options->command_set, std::nullopt);
  EXPECT_EQ(parsed.options->encoding, Encoding::kCp437);
}

TEST(ParseOptions, TerminalWhenNothingElseIsAsked) {
  const ParsedOptions parsed = ParseOptions({});
  ASSERT_TRUE(parsed.options);
  EXPECT_TRUE(parsed.options->ansi);
  EXPECT_TRUE(parsed.options->input.empty());
  // An explicit --ansi keeps terminal output on beside a file output.
  EXPECT_TRUE(ParseOptions({"--ansi", "--html", "x"}).options->ansi);
}

TEST(ParseOptions, CommandSetsAndEncodings) {
  // --profile takes a number and --commands a name, but both fill command_set, which is why giving
  // the two together is an error in MistakesAreNamed.
  EXPECT_EQ(ParseOptions({"--profile", "4"}).options->command_set, CommandSet::kPanasonic);
  EXPECT_EQ(ParseOptions({"--profile=3"}).options->command_set, CommandSet::kIbm);
  EXPECT_EQ(ParseOptions({"--commands", "okidata"}).options->command_set, CommandSet::kOkidata);
  EXPECT_EQ(ParseOptions({"--encoding", "utf-8"}).options->encoding, Encoding::kUtf8);
  EXPECT_EQ(ParseOptions({"--encoding=latin1"}).options->encoding, Encoding::kLatin1);
}

TEST(ParseOptions, LookAndTopOfForm) {
  const ParsedOptions defaults = ParseOptions({});
  EXPECT_EQ(defaults.options->look, Look::kType);
  EXPECT_EQ(defaults.options->top_of_form, 40);  // 1/3 in
  const ParsedOptions parsed = ParseOptions({"--look", "dots", "--top-of-form=0.5"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->look, Look::kDots);
  // Half an inch at 120 positions per inch: 0.5 * 120 = 60.
  EXPECT_EQ(parsed.options->top_of_form, 60);
  EXPECT_EQ(ParseOptions({"--look=type"}).options->look, Look::kType);
}

TEST(ParseOptions, Paper) {
  // Without --paper the field stays empty; no size is filled in by default.
  EXPECT_EQ(ParseOptions({}).options->paper, std::nullopt);
  EXPECT_EQ(ParseOptions({"--paper", "a4"}).options->paper, Paper::kA4);
  EXPECT_EQ(ParseOptions({"--paper=letter"}).options->paper, Paper::kLetter);
}

// Decimals and simple fractions are accepted and rounded: 0.333 * 120 = 39.96 gives 40. The range
// includes both ends, so 11 gives 1320 while 11.01 is refused. The whole text must be a number, so
// a leading space, a sign, an exponent, a hex prefix or a second slash yields nullopt, as does a
// zero denominator.
TEST(TopOfFormPositions, InchesToTheNearestHundredTwentieth) {
  const struct {
    const char* inches;
    std::optional<int> positions;
  } cases[] = {
      {"0", 0},
      {"1/3", 40},
      {"0.333", 40},
      {".25", 30},
      {"2", 240},
      {"11", 1320},
      {"11.0", 1320},
      {"1/120", 1},
      {"3.", 360},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"11.01", std::nullopt},
      {"1/0", std::nullopt},
      {"1e2", std::nullopt},
      {"0x1", std::nullopt},
      {".", std::nullopt},
      {"1/3/4", std::nullopt},
      {"99999999", std::nullopt},
      {" 1", std::nullopt},
  };
  // The streamed text identifies the failing row.
  for (const auto& test_case : cases)
    EXPECT_EQ(TopOfFormPositions(test_case.inches), test_case.positions) << test_case.inches;
}

// Messages are compared whole, so any change of wording in the parser must be matched here. Each
// one repeats the offending option or value, except where too many inputs or two clashing options
// are the mistake.
TEST(ParseOptions, MistakesAreNamed) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--profile", "6"}, "--profile must be 1 to 5, not 6"},
      {{"--profile", "12"}, "--profile must be 1 to 5, not 12"},
      {{"--commands", "hp"}, "unknown --commands hp"},
      {{"--encoding", "ebcdic"}, "unknown --encoding ebcdic"},
      {{"--html"}, "--html needs a value"},
      {{"--pdf="}, "--pdf needs a value"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"a", "b"}, "only one input file may be named"},
      {{"--look", "braille"}, "--look must be type or dots, not braille"},
      {{"--paper", "legal"}, "--paper must be letter or a4, not legal"},
      {{"--paper"}, "--paper needs a value"},
      {{"--top-of-form", "12"}, "--top-of-form must be inches from 0 to 11, not 12"},
      {{"--top-of-form"}, "--top-of-form needs a value"},
      {{"--profile", "1", "--commands", "ibm"},
       "--profile and --commands cannot be given together"},
      // A separate value that begins with "-" is an option whose value was left out.
      {{"--pdf", "--ansi", "in.prn"},
       "--pdf needs a value, not --ansi (write --pdf=--ansi for a value that begins with -)"},
      {{"--html", "-x"},
       "--html needs a value, not -x (write --html=-x for a value that begins "
       "with -)"},
      {{"--top-of-form", "-1"},
       "--top-of-form needs a value, not -1 (write --top-of-form=-1 for a value that begins "
       "with -)"},
      {{"--top-of-form=-1"}, "--top-of-form must be inches from 0 to 11, not -1"},
      {{"--color=yes"}, "unknown option --color=yes"},
  };
  for (const auto& test_case : cases) {
    const ParsedOptions parsed = ParseOptions(test_case.args);
    // EXPECT rather than ASSERT, so one failing row doesn't hide the rows after it.
    EXPECT_FALSE(parsed.options) << test_case.error;
    EXPECT_EQ(parsed.error, test_case.error);
  }
}

TEST(ParseOptions, ValuesThatBeginWithADash) {
  // After "=" any value is taken; "-" alone is standard input or output either way.
  const ParsedOptions equals = ParseOptions({"--pdf=--ansi", "--html=-", "-"});
  ASSERT_TRUE(equals.options) << equals.error;
  EXPECT_EQ(equals.options->pdf, "--ansi");
  EXPECT_EQ(equals.options->html, "-");
  EXPECT_EQ(equals.options->input, "-");
  // A lone "-" is accepted as a separate value, unlike "--ansi" or "-x" in MistakesAreNamed. The
  // font name holds a space but is one argument, so it arrives unsplit.
  const ParsedOptions separate = ParseOptions({"--pdf", "-", "--font", "Liberation Mono"});
  ASSERT_TRUE(separate.options) << separate.error;
  EXPECT_EQ(separate.options->pdf, "-");
  EXPECT_EQ(separate.options->font, "Liberation Mono");
}

TEST(ParseOptions, ColorAndVersion) {
  const ParsedOptions parsed = ParseOptions({"--color", "in.prn"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_TRUE(parsed.options->color);
  // --color is not an output, so the terminal default still applies.
  EXPECT_TRUE(parsed.options->ansi);
  EXPECT_FALSE(ParseOptions({}).options->color);
  EXPECT_TRUE(ParseOptions({"--version"}).options->version);
}

// Null and empty text both fall back to LPT1.
TEST(DefaultInput, ThePrinterSettingOrLpt1) {
  EXPECT_EQ(DefaultInput(nullptr), "LPT1");
  EXPECT_EQ(DefaultInput(""), "LPT1");
  EXPECT_EQ(DefaultInput("/tmp/x.prn"), "/tmp/x.prn");
}

TEST(CreationDate, FromSourceDateEpoch) {
  EXPECT_EQ(CreationDate("0"), "1970-01-01T00:00:00");
  // 605264700 s is 7005 whole days, reaching 7 March 1989, plus 32700 s, which is 09:05 in UTC.
  EXPECT_EQ(CreationDate("605264700"), "1989-03-07T09:05:00");
  EXPECT_EQ(CreationDate(nullptr), "");
  EXPECT_EQ(CreationDate(""), "");
  EXPECT_EQ(CreationDate("-1"), "");
  // Trailing characters void the whole value instead of being dropped; the empty result makes
  // PdfWriter::Begin set no creation date.
  EXPECT_EQ(CreationDate("12 "), "");
}

}  // namespace
}  // namespace listovane::preview
