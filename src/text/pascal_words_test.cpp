// The words of Pascal in any letter case, and the quick test that lets a scan pass over
// most names: it must never turn away a word with a role.
#include "text/pascal_words.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "text/bounded.h"

namespace listovane {
namespace {

using W = PascalWord;

// The word through a padded line, which may be read 16 bytes from its start.
PascalWord Classify(const std::string& word) {
  const SourceLine padded(word);
  return ClassifyWord(padded.padded_data(), word.size());
}

PascalWord RoleOf(const std::string& word) {
  const SourceLine padded(word);
  return RoleOfLetters(padded.padded_data(), word.size());
}

bool MayHave(const std::string& word) {
  const SourceLine padded(word);
  return MayHaveRole(padded.padded_data(), word.size());
}

std::vector<std::string> CaseForms(const std::string& word) {
  std::string capitals = word;
  std::string mixed = word;
  for (size_t i = 0; i < word.size(); ++i) {
    capitals[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[i])));
    if (i % 2 == 1) mixed[i] = capitals[i];
  }
  return {word, capitals, mixed};
}

TEST(PascalWords, EveryWordWithARoleInAnyCase) {
  const struct {
    const char* word;
    PascalWord role;
  } kRoles[] = {
      {"of", W::kOf},
      {"asm", W::kAsm},
      {"end", W::kEnd},
      {"try", W::kTry},
      {"var", W::kVar},
      {"case", W::kCase},
      {"type", W::kType},
      {"unit", W::kUnit},
      {"uses", W::kUses},
      {"begin", W::kBegin},
      {"class", W::kClass},
      {"const", W::kConst},
      {"label", W::kLabel},
      {"object", W::kObject},
      {"record", W::kRecord},
      {"exports", W::kExports},
      {"forward", W::kForward},
      {"program", W::kProgram},
      {"external", W::kExternal},
      {"function", W::kFunction},
      {"operator", W::kOperator},
      {"property", W::kProperty},
      {"cppclass", W::kClassLike},
      {"interface", W::kInterface},
      {"procedure", W::kProcedure},
      {"threadvar", W::kThreadvar},
      {"objcclass", W::kClassLike},
      {"destructor", W::kDestructor},
      {"constructor", W::kConstructor},
      {"finalization", W::kFinalization},
      {"objcprotocol", W::kClassLike},
      {"objccategory", W::kClassLike},
      {"dispinterface", W::kClassLike},
      {"implementation", W::kImplementation},
      {"initialization", W::kInitialization},
      {"resourcestring", W::kResourcestring},
  };
  for (const auto& role : kRoles) {
    for (const std::string& form : CaseForms(role.word)) {
      EXPECT_EQ(Classify(form), role.role) << form;
      EXPECT_EQ(RoleOf(form), role.role) << form;
      EXPECT_TRUE(MayHave(form)) << form;
    }
  }
}

TEST(PascalWords, NamesAndReservedWordsWithoutARole) {
  const struct {
    const char* word;
    PascalWord expected;
    bool may_have_role;
  } kCases[] = {
      {"writeln", W::kName, false},
      {"i", W::kName, false},
      {"x1", W::kName, false},
      {"_var", W::kName, false},
      {"var_", W::kName, false},
      {"var1", W::kName, false},
      {"procedures", W::kName, false},
      {"ending", W::kName, false},
      {"count", W::kName, true},
      {"result", W::kName, true},
      {"and", W::kReserved, false},
      {"begins", W::kName, false},
      {"while", W::kReserved, false},
      {"string", W::kReserved, false},
      {"implementations", W::kName, false},
  };
  for (const auto& test_case : kCases) {
    EXPECT_EQ(Classify(test_case.word), test_case.expected) << test_case.word;
    EXPECT_EQ(MayHave(test_case.word), test_case.may_have_role) << test_case.word;
  }
}

// The lookup of a run of letters by its length, second and last letter finds one word
// with a role at most, and takes it only when every letter is that word's.
TEST(PascalWords, ARunOfLettersIsAWordWithARoleOnlyWhenItSpellsOne) {
  for (const char* word : {"xnd", "vegin", "Vegin", "imitialization", "ibjccategory",
                           "objcprotocoi", "and", "while", "count", "procedurf", "endx"}) {
    for (const std::string& form : CaseForms(word)) EXPECT_EQ(RoleOf(form), W::kName) << form;
  }
  // The bytes after the run in the line do not count.
  const SourceLine line("endless begin;");
  EXPECT_EQ(RoleOfLetters(line.padded_data(), 3), W::kEnd);
  EXPECT_EQ(RoleOfLetters(line.padded_data() + 8, 5), W::kBegin);
}

// Every word of up to three letters, digits and "_", in small letters and in capitals:
// a word with a role is never turned away.
TEST(PascalWords, TheQuickTestTurnsAwayNoWordWithARole) {
  const std::string bytes = "abcdefghijklmnopqrstuvwxyz_0";
  std::vector<std::string> words;
  for (const char first : bytes) {
    words.emplace_back(1, first);
    for (const char second : bytes) {
      words.push_back(std::string{first, second});
      for (const char third : bytes) words.push_back(std::string{first, second, third});
    }
  }
  int roles = 0;
  for (const std::string& word : words) {
    for (const std::string& form : CaseForms(word)) {
      const PascalWord found = Classify(form);
      if (found == W::kName || found == W::kReserved) continue;
      ++roles;
      EXPECT_TRUE(MayHave(form)) << form;
    }
  }
  EXPECT_GT(roles, 0);
}

}  // namespace
}  // namespace listovane
