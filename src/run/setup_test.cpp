#include "run/setup.h"

#include <gtest/gtest.h>

namespace listovane {
namespace {

struct SplitCase {
  const char* path;
  const char* directory_before;
  const char* name;
  const char* directory_after;
};

TEST(SplitPath, CutsAtTheLastSeparatorOrTheFirstColon) {
  const SplitCase cases[] = {
      {"C:\\WORK\\CALC.PAS", "", "CALC.PAS", "C:\\WORK"},
      {"C:\\CALC.PAS", "", "CALC.PAS", "C:\\"},       // 3 characters keep the separator
      {"\\X\\CALC.PAS", "", "CALC.PAS", "\\X\\"},
      {"\\SRC\\CALC.PAS", "", "CALC.PAS", "\\SRC"},
      {"\\CALC.PAS", "", "CALC.PAS", "\\"},
      {"/home/ann/src/CALC.PAS", "", "CALC.PAS", "/home/ann/src"},
      {"a/b\\c/CALC", "", "CALC", "a/b\\c"},          // the last of either separator
      {"A:CALC.PAS", "", "CALC.PAS", "A:"},
      {"A:B:CALC", "", "B:CALC", "A:"},              // the first colon
      {"CALC.PAS", "C:\\OLD", "CALC.PAS", "C:\\OLD"},  // no directory: the old one stays
      {"ABCDEFGHIJKLMNOP.PAS", "x", "ABCDEFGHIJKL", "x"},
      {"DIR\\ABCDEFGHIJKLMNOP", "", "ABCDEFGHIJKL", "DIR"},
      {"C:\\", "", "", "C:\\"},
      {"", "keep", "", "keep"},
  };
  for (const auto& c : cases) {
    PathText directory(c.directory_before);
    const FileName12 name = SplitPath(c.path, directory);
    EXPECT_EQ(name.view(), std::string_view(c.name)) << c.path;
    EXPECT_EQ(directory.view(), std::string_view(c.directory_after)) << c.path;
  }
}

TEST(SplitPath, LooksAtTheFirst60CharactersOnly) {
  PathText directory;
  // The separator at position 62 lies beyond the cut.
  const std::string path = std::string(61, 'd') + "\\CALC.PAS";
  EXPECT_EQ(SplitPath(path, directory).view(), std::string(12, 'd'));
  EXPECT_TRUE(directory.empty());
  const std::string near = std::string(55, 'd') + "\\CALCULATOR.PAS";
  EXPECT_EQ(SplitPath(near, directory).view(), "CALC");
  EXPECT_EQ(directory.view(), std::string(55, 'd'));
}

TEST(DeriveNames, StemUpToTheFirstDotWithLowerCaseExtensions) {
  struct Case {
    const char* source;
    const char* listing;
    const char* copy;
  };
  const Case cases[] = {
      {"CALC.PAS", "CALC.txt", "CALC.pxs"},
      {"calc.pas", "calc.txt", "calc.pxs"},
      {"A.B.PAS", "A.txt", "A.pxs"},
      {"ABCDEFGHIJK.", "ABCDEFGHIJK.", "ABCDEFGHIJK."},  // cut to 12
      {"ABCDEFGH.PAS", "ABCDEFGH.txt", "ABCDEFGH.pxs"},
      {"NODOTNAME123", "txt", "pxs"},
  };
  for (const auto& c : cases) {
    FileName12 copy;
    FileName12 listing;
    DeriveNames(c.source, copy, listing);
    EXPECT_EQ(listing.view(), std::string_view(c.listing)) << c.source;
    EXPECT_EQ(copy.view(), std::string_view(c.copy)) << c.source;
  }
}

}  // namespace
}  // namespace listovane
