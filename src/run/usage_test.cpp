/*
 * Holds the help text to its size limits and to the words it must mention, and the version text to
 * its exact form.
 */
#include "run/usage.h"

#include <gtest/gtest.h>

#include <string>

namespace listovane {
namespace {

TEST(Usage, FitsIn40LinesOf80Columns) {
  const std::string_view text = UsageText();
  // Stops the test here on an empty text, for which back() below would be undefined.
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  size_t lines = 0;
  size_t start = 0;
  // Each round measures one line without its LF: a line at 0 to 80 has 80 columns and passes.
  // Characters after the last LF would go uncounted, which is why the final LF is checked first.
  for (size_t end = text.find('\n'); end != std::string_view::npos;
       start = end + 1, end = text.find('\n', start)) {
    ++lines;
    EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
  }
  EXPECT_LE(lines, 40u);
  // Only presence is checked: "--copy" would also be found inside a longer option.
  for (const char* word : {"SOURCE",
                           "PRINTER",
                           "COPYMODE",
                           "GLOBALS",
                           "LISTOVANE_PRINTER",
                           "LISTOVANE_DRIVE_",
                           "LISTOVANE_ENCODING",
                           "LISTOVANE_KEYWORDS",
                           "SOURCE_DATE_EPOCH",
                           ".txt",
                           ".pxs",
                           "Exit codes",
                           "--profile",
                           "--listing",
                           "--copy",
                           "--globals",
                           "--output-dir",
                           "--printer",
                           "--pdf",
                           "--look",
                           "--paper",
                           "--commands",
                           "--any-case",
                           "--unit",
                           "--quiet",
                           "usage error"}) {
    EXPECT_NE(text.find(word), std::string_view::npos) << word;
  }
}

TEST(Usage, VersionIsOneLine) {
  EXPECT_EQ(VersionText(), "listovane " + std::string(kVersion) + "\n");
}

}  // namespace
}  // namespace listovane
