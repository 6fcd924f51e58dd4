// Real files on a Linux host, run as a user would: long names and paths taken whole,
// the reason a source cannot be opened on standard error, the exit code when input
// ends at a file name asked for again, relative directories from the start directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "e2e/binary_run.h"
#include "run/usage.h"

namespace listovane::testing {
namespace {

const std::string kReenter = "I can\"t find your file, reenter file w pathname. <cr> to quit\n";
const std::string kTryAgain = "I can\"t find your file, try again. <cr> to quit\n";
const std::string kNameQuestion = "What is the name of the *.pas file to process?\n";
// The longest path that the host opens.
constexpr size_t kMaxTypedPath = 4095;
const std::string kEndOfInput =
    "listovane: cannot read a file name from standard input: end of input\n";

std::string CannotOpen(const BinaryRun& run, const std::string& relative,
                       const std::string& reason) {
  return "listovane: cannot open " + run.dir().string() + "/" + relative + ": " + reason + "\n";
}

// The heading's second line, up to the date.
std::string NamedInHeading(const std::string& name) {
  return "This is file named: \x1bG" + name + "\x1bH. Dated: ";
}

TEST(ModernHostEndToEnd, NamesUpTo255BytesAreListedUnderTheirWholeNames) {
  for (const size_t length : {13u, 60u, 200u, 255u}) {
    BinaryRun run;
    const std::string stem(length - 4, 'n');
    run.AddFixture("hello.pas", stem + ".pas");
    const RunResult result = run.Run({"/" + stem + ".pas", "/-1", "/1"});
    EXPECT_EQ(result.exit_code, 0) << length << result.err;
    const std::string listing = run.Read(stem + ".txt");
    EXPECT_NE(listing.find(NamedInHeading(stem + ".pas")), std::string::npos) << length;
    EXPECT_TRUE(run.Exists(stem + ".pxs")) << length;
  }
}

TEST(ModernHostEndToEnd, ANameOver255BytesOrAPathOver4095IsNotFound) {
  BinaryRun run;
  const std::string name(256, 'n');
  const std::string path = std::string(4000, 'd') + "/" + std::string(100, 'e') + ".pas";
  struct Case {
    std::string argument;
    std::string reported;
  };
  const Case cases[] = {
      {"/" + name, name + ".PAS"},
      {"/" + path, path},
  };
  for (const Case& test_case : cases) {
    const RunResult result = run.Run({test_case.argument}, "\n");
    EXPECT_EQ(result.exit_code, 0) << test_case.reported.size();
    EXPECT_NE(result.out.find(kReenter), std::string::npos);
    EXPECT_EQ(result.err, CannotOpen(run, test_case.reported, "File name too long"));
  }
  // Re-entered after an attempt that entered src: a relative path is still reported
  // from the start directory. (An answer of 4095 bytes at most, so that it can be taken
  // for a path at all; the path it gives, with the start directory, is longer.)
  run.Write("src/keep", "");
  const std::string answer = std::string(4000, 'd') + "/" + std::string(90, 'e') + ".pas";
  const RunResult again = run.Run({"/src/MISSING"}, answer + "\n\n");
  EXPECT_EQ(again.err, CannotOpen(run, "src/MISSING.PAS", "No such file or directory") +
                           CannotOpen(run, answer, "File name too long"));
}

TEST(ModernHostEndToEnd, LongAndDottedNamesListTheirOwnFileAndWriteTheirOwnNames) {
  struct Case {
    const char* argument;
    const char* source;   // the file there is to be found
    const char* decoy;    // a file the old cuts would have named
    const char* listing;  // what is written beside the source
    const char* heading;  // the source name, as derived from the argument
  };
  const Case cases[] = {
      {"/RodentControl", "RodentControl.pas", nullptr, "RodentControl.txt", "RodentControl.PAS"},
      {"/LONGNAMEXYZABC.PAS", "LONGNAMEXYZABC.PAS", "LONGNAMEXYZA", "LONGNAMEXYZABC.txt",
       "LONGNAMEXYZABC.PAS"},
      {"/calc.v2.pas", "calc.v2.pas", "calc.txt", "calc.v2.txt", "calc.v2.pas"},
      {"/NODOTNAME123", "NODOTNAME123.PAS", "NODOTNAME123", "NODOTNAME123.txt", "NODOTNAME123.PAS"},
  };
  for (const Case& test_case : cases) {
    BinaryRun run;
    run.Write(test_case.source, "PROGRAM Real;\r\nbegin\r\nend.\r\n");
    if (test_case.decoy) run.Write(test_case.decoy, "PROGRAM Decoy;\r\nend.\r\n");
    const RunResult result = run.Run({test_case.argument, "/-1"});
    EXPECT_EQ(result.exit_code, 0) << test_case.argument << result.err;
    const std::string listing = run.Read(test_case.listing);
    EXPECT_NE(listing.find("Real"), std::string::npos) << test_case.argument;
    EXPECT_NE(listing.find(NamedInHeading(test_case.heading)), std::string::npos)
        << test_case.argument;
    if (test_case.decoy) {
      EXPECT_EQ(run.Read(test_case.decoy).find("Decoy"), 8u)
          << test_case.argument << ": the decoy is untouched";
    }
  }
}

TEST(ModernHostEndToEnd, TheReasonASourceCannotBeOpenedGoesToStandardError) {
  BinaryRun run;
  run.Write("dir.pas/keep", "");
  run.Write("twice/calc.pas", "PROGRAM A;\r\n");
  run.Write("twice/CALC.PAS", "PROGRAM B;\r\n");
  run.Write("afile", "");
  ASSERT_EQ(::mkfifo((run.dir() / "pipe.pas").c_str(), 0600), 0);
  struct Case {
    const char* argument;
    std::string reported;
    const char* reason;
  };
  const Case cases[] = {
      {"/missing", "missing.PAS", "No such file or directory"},
      {"/nodir/x.pas", "nodir/x.pas", "No such file or directory"},
      {"/afile/x.pas", "afile/x.pas", "Not a directory"},
      {"/dir.pas", "dir.pas", "Is a directory"},
      {"/pipe.pas", "pipe.pas", "not a regular file"},
      {"/twice/Calc.pas", "twice/Calc.pas", "more than one name matches"},
  };
  for (const Case& test_case : cases) {
    const RunResult result = run.Run({test_case.argument}, "\n");
    EXPECT_EQ(result.exit_code, 0) << test_case.argument;
    EXPECT_EQ(result.err, CannotOpen(run, test_case.reported, test_case.reason))
        << test_case.argument;
  }
  if (::geteuid() != 0) {  // the superuser reads any file
    run.Write("locked.pas", "PROGRAM L;\r\n");
    ::chmod((run.dir() / "locked.pas").c_str(), 0);
    const RunResult result = run.Run({"/locked.pas"}, "\n");
    EXPECT_EQ(result.err, CannotOpen(run, "locked.pas", "Permission denied"));
  }
  // The path as typed; a report shows each "\" of a name doubled, as it escapes
  // control bytes.
  const RunResult drive = run.Run({"/Q:\\SRC\\CALC.PAS"}, "\n");
  EXPECT_EQ(drive.err,
            "listovane: cannot open Q:\\\\SRC\\\\CALC.PAS: no directory stands for drive Q: "
            "(LISTOVANE_DRIVE_Q is not set)\n");
}

TEST(ModernHostEndToEnd, InputEndingWhereANameIsAskedForAgainFailsTheRun) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    int exit_code;
    std::string out_tail;  // the console after the banner
    int reports;           // lines "cannot open" on standard error
  };
  const Case cases[] = {
      {"re-entry, input at its end", {"/missing"}, "", 1, kReenter, 1},
      {"re-entry, an empty line", {"/missing"}, "\n", 0, kReenter, 1},
      {"re-entry, an empty line ending in CR LF", {"/missing"}, "\r\n", 0, kReenter, 1},
      {"re-entry, blanks are a new attempt", {"/missing"}, "  \n", 1, kReenter + kReenter, 2},
      {"question, input at its end at once", {}, "", 0, kNameQuestion, 0},
      {"question, an empty name at once", {}, "\n", 0, kNameQuestion, 0},
      {"question after a failed attempt, input at its end",
       {},
       "missing\n\n",
       1,
       kTryAgain + kNameQuestion,
       1},
      {"question after a failed attempt, an empty line",
       {},
       "missing\n\n\n",
       0,
       kTryAgain + kNameQuestion,
       1},
  };
  for (const Case& test_case : cases) {
    BinaryRun run;
    const RunResult result = run.Run(test_case.arguments, test_case.input);
    EXPECT_EQ(result.exit_code, test_case.exit_code) << test_case.name;
    EXPECT_EQ(result.out.substr(result.out.size() -
                                std::min(result.out.size(), test_case.out_tail.size())),
              test_case.out_tail)
        << test_case.name;
    size_t reports = 0;
    for (size_t at = result.err.find("cannot open"); at != std::string::npos;
         at = result.err.find("cannot open", at + 1)) {
      ++reports;
    }
    EXPECT_EQ(reports, static_cast<size_t>(test_case.reports)) << test_case.name << result.err;
    const bool failed = test_case.exit_code == 1;
    EXPECT_EQ(result.err.size() >= kEndOfInput.size() &&
                  result.err.compare(result.err.size() - kEndOfInput.size(), std::string::npos,
                                     kEndOfInput) == 0,
              failed)
        << test_case.name << result.err;
    EXPECT_FALSE(run.Exists("LPT1")) << test_case.name;
  }
}

TEST(ModernHostEndToEnd, ARelativeDirectoryIsTakenFromTheStartDirectoryAtEveryAttempt) {
  BinaryRun run;
  run.AddFixture("hello.pas", "src/HELLO.PAS");
  run.AddFixture("hello.pas", "src/src/DEEP.PAS");
  // The first attempt enters src and fails there; "src\DEEP" is src/DEEP.PAS again from
  // the start directory, never src/src.
  const RunResult deeper = run.Run({"/src/MISSING.PAS", "/-1"}, "src\\DEEP\n\n");
  EXPECT_EQ(deeper.exit_code, 0);
  EXPECT_EQ(deeper.err, CannotOpen(run, "src/MISSING.PAS", "No such file or directory") +
                            CannotOpen(run, "src/DEEP.PAS", "No such file or directory"));
  EXPECT_FALSE(run.Exists("src/src/DEEP.txt"));
  // A bare name after a failed attempt is looked for where that attempt looked.
  const RunResult bare = run.Run({"/src/MISSING.PAS", "/-1"}, "HELLO\n");
  EXPECT_EQ(bare.exit_code, 0) << bare.err;
  EXPECT_TRUE(run.Exists("src/HELLO.txt"));
  // The questions: the directory answer after a failed attempt starts from the start too.
  const RunResult asked = run.Run({}, "MISSING\nsrc\nHELLO\nsrc\n0\n0\n1\n");
  EXPECT_EQ(asked.exit_code, 0) << asked.err;
  EXPECT_NE(asked.out.find("***Desired source code file found***"), std::string::npos);
}

// The path reported is the one tried, joined as text from the start directory, the
// typed directory and the name: a directory entered through a symbolic link keeps the
// link's name, a bare name after a failed attempt is joined to that attempt's
// directory, and ".." stays as typed (through a link it is not the link's parent).
// Only "." and doubled "/" are left out.
TEST(ModernHostEndToEnd, ThePathReportedIsTheOneTriedWithItsLinksUnresolved) {
  BinaryRun run;
  run.Write("real/keep", "");
  run.Write("real/HELLO.txt/keep", "");  // a directory where the listing would go
  run.AddFixture("hello.pas", "real/HELLO.PAS");
  std::filesystem::create_directory_symlink("real", run.dir() / "lnk");
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::map<std::string, std::string> env;
    std::string err;
  };
  const std::string missing = "No such file or directory";
  const Case cases[] = {
      {"a linked directory",
       {"/lnk/MISSING"},
       "\n",
       {},
       CannotOpen(run, "lnk/MISSING.PAS", missing)},
      {"a drive mapped to a link",
       {"/C:\\MISSING"},
       "\n",
       {{"LISTOVANE_DRIVE_C", "lnk"}},
       CannotOpen(run, "lnk/MISSING.PAS", missing)},
      {"a bare name after a failed attempt",
       {"/lnk/MISSING"},
       "NOPE\n\n",
       {},
       CannotOpen(run, "lnk/MISSING.PAS", missing) + CannotOpen(run, "lnk/NOPE.PAS", missing)},
      {"the questions", {}, "MISSING\nlnk\n\n", {}, CannotOpen(run, "lnk/MISSING.PAS", missing)},
      {"dots as typed",
       {"/./lnk/../lnk//MISSING"},
       "\n",
       {},
       CannotOpen(run, "lnk/../lnk/MISSING.PAS", missing)},
      {"the listing file",
       {"/lnk/HELLO", "/-1"},
       "",
       {},
       "listovane: cannot create " + run.dir().string() + "/lnk/HELLO.txt: Is a directory\n"},
  };
  for (const Case& test_case : cases) {
    for (const auto& [name, value] : test_case.env) run.SetEnv(name, value);
    const RunResult result = run.Run(test_case.arguments, test_case.input);
    for (const auto& [name, value] : test_case.env) run.UnsetEnv(name);
    EXPECT_EQ(result.err, test_case.err) << test_case.name;
  }
}

// A name answer that holds a directory, as DOS took it: "\\" is a separator, each
// component is found without regard to case, and the copy file is written beside the
// source. The start directory gets no file of a name with "\\" in it.
TEST(ModernHostEndToEnd, ANameAnswerThatHoldsADirectoryIsOpenedAndCopiedThere) {
  struct Case {
    const char* input;
    std::map<std::string, std::string> env;
    const char* copy;  // where the copy file is written
  };
  const Case cases[] = {
      {"sub\\HELLO\n\n0\n1\n1\n", {}, "sub/HELLO.pxs"},
      {"SUB\\Deep\\hello\n\n0\n1\n1\n", {}, "sub/deep/hello.pxs"},
      {"C:HELLO\n\n0\n1\n1\n", {{"LISTOVANE_DRIVE_C", "drv"}}, "drv/HELLO.pxs"},
  };
  for (const Case& test_case : cases) {
    BinaryRun run;
    run.AddFixture("hello.pas", "sub/HELLO.PAS");
    run.AddFixture("hello.pas", "sub/deep/HELLO.PAS");
    run.AddFixture("hello.pas", "drv/HELLO.PAS");
    for (const auto& [name, value] : test_case.env) run.SetEnv(name, value);
    const RunResult result = run.Run({}, test_case.input);
    EXPECT_EQ(result.exit_code, 0) << test_case.input << result.err;
    EXPECT_EQ(result.err, "") << test_case.input;
    EXPECT_NE(result.out.find("***Desired source code file found***"), std::string::npos)
        << test_case.input;
    EXPECT_TRUE(run.Exists(test_case.copy)) << test_case.input;
    for (const auto& entry : std::filesystem::directory_iterator(run.dir())) {
      EXPECT_EQ(entry.path().filename().string().find('\\'), std::string::npos) << test_case.input;
    }
  }
}

// The host's limits apply to the path as typed: a relative directory is entered from
// the start directory, so a typed path within 4095 bytes opens even when the start
// directory and it together are longer.
TEST(ModernHostEndToEnd, ARelativePathWithinTheLimitsOpensWhateverTheStartDirectory) {
  BinaryRun run;
  run.AddFixture("hello.pas", "HELLO.PAS");
  std::string dots;
  while (dots.size() + 2 + 9 <= kMaxTypedPath) dots += "./";
  std::string deep;  // 4080 bytes of real directories, below a start directory
  while (deep.size() + 201 <= 4080) deep += (deep.empty() ? "" : "/") + std::string(200, 'd');
  const size_t rest = 4080 - deep.size() - 1;
  deep += '/';
  deep.append(rest, 'e');
  ASSERT_GT(run.dir().string().size() + 1 + deep.size(), kMaxTypedPath);
  const RunResult made =
      run.RunProgram("/bin/sh", {"-c", "mkdir -p \"$0\" && cp HELLO.PAS \"$0/HELLO.PAS\"", deep});
  ASSERT_EQ(made.exit_code, 0) << made.err;
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
  };
  const Case cases[] = {
      {"dots", {"/" + dots + "HELLO.PAS", "/1"}, ""},
      {"deep", {"/" + deep + "/HELLO.PAS", "/1"}, ""},
      {"deep after a failed attempt there", {"/" + deep + "/MISSING", "/1"}, deep + "/HELLO\n"},
      {"deep, the questions", {}, "HELLO\n" + deep + "\n1\n0\n1\n"},
  };
  for (const Case& test_case : cases) {
    std::filesystem::remove(run.dir() / "LPT1");
    const RunResult result = run.Run(test_case.arguments, test_case.input);
    EXPECT_EQ(result.exit_code, 0) << test_case.name << result.err;
    EXPECT_NE(run.Read("LPT1").find("HELLO"), std::string::npos) << test_case.name;
    EXPECT_EQ(result.err.find("File name too long"), std::string::npos) << test_case.name;
  }
  run.RunProgram("/bin/rm", {"-rf", deep.substr(0, 200)});
}

TEST(ModernHostEndToEnd, ARelativeDriveSettingIsTakenFromTheStartDirectory) {
  BinaryRun run;
  run.SetEnv("LISTOVANE_DRIVE_D", "drive");
  run.AddFixture("hello.pas", "work/drive/SRC/HELLO.PAS");
  run.AddFixture("hello.pas", "work/sub/drive/SRC/HELLO.PAS");
  // The first attempt enters sub and fails; the drive is still work/drive.
  const RunResult result = run.Run({"/sub/MISSING", "/-1"}, "D:\\SRC\\HELLO\n", "work");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(run.Exists("work/drive/SRC/HELLO.txt"));
  EXPECT_FALSE(run.Exists("work/sub/drive/SRC/HELLO.txt"));
}

TEST(ModernHostEndToEnd, ABackslashInTheStartDirectoryIsAnOrdinaryCharacter) {
  BinaryRun run;
  const std::string start = "back\\slash";
  run.AddFixture("hello.pas", start + "/src/HELLO.PAS");
  run.AddFixture("CMDprnt7.lst", start + "/CMDprnt7.lst");
  const RunResult result = run.Run({"/src/HELLO.PAS", "/-7", "/1"}, "", start);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(run.Exists(start + "/src/HELLO.txt"));
  EXPECT_TRUE(run.Exists(start + "/src/HELLO.pxs"));
  // A relative directory after a failed attempt, from that start directory.
  const RunResult again = run.Run({"/src/MISSING.PAS", "/0"}, "src/HELLO\n", start);
  EXPECT_EQ(again.exit_code, 0) << again.err;
  // The report shows the "\" doubled, as it shows any "\" of a name.
  EXPECT_EQ(again.err, "listovane: cannot open " + run.dir().string() +
                           "/back\\\\slash/src/MISSING.PAS: No such file or directory\n");
}

TEST(ModernHostEndToEnd, TheEncodingSettingIsReadFromTheEnvironmentAndMatchedExactly) {
  const std::string box = "\xE2\x94\x80";  // ─, C4 in code page 437
  const std::string source = "PROGRAM P; { " + box + " \xFF }\r\nbegin\r\nend.\r\n";
  struct Case {
    const char* value;  // nullptr: unset
    std::string listed;
    const char* count;  // the console line, or nullptr for none
  };
  const Case cases[] = {
      {nullptr, box + " \xFF", nullptr},  // ill-formed: byte for byte
      {"utf-8", "\xC4 ?", "1 characters have no code page 437 form and print as ?\n"},
      {"UTF-8", box + " \xFF", nullptr},  // not the setting's spelling: decided
      {"cp437", box + " \xFF", nullptr},
  };
  for (const Case& test_case : cases) {
    BinaryRun run;
    if (test_case.value) run.SetEnv("LISTOVANE_ENCODING", test_case.value);
    run.Write("P.PAS", source);
    // One parameter, so that setup's last line is "Defaulting to printer type=1".
    const RunResult result = run.Run({"/P.PAS"});
    const char* name = test_case.value ? test_case.value : "unset";
    EXPECT_EQ(result.exit_code, 0) << name;
    EXPECT_NE(run.Read("LPT1").find("{ " + test_case.listed + " }"), std::string::npos) << name;
    EXPECT_EQ(result.out.find("code page 437 form") != std::string::npos,
              test_case.count != nullptr)
        << name;
    if (test_case.count) {
      EXPECT_NE(result.out.find(std::string("Defaulting to printer type=1\n") + test_case.count),
                std::string::npos)
          << result.out;
    }
  }
  // Without the setting a well-formed UTF-8 source is converted.
  BinaryRun utf8;
  utf8.Write("P.PAS", "PROGRAM P; { " + box + " }\r\n");
  utf8.Run({"/P.PAS", "/-1"});
  EXPECT_NE(utf8.Read("P.txt").find("{ \xC4 }"), std::string::npos);
}

// True when `bytes` holds one of the source's accented letters in code page 437 (é è î É),
// which the Epson command set takes as codes. (Profile 4's own codes hold 9B.)
bool HoldsAccentedLetter(const std::string& bytes) {
  return bytes.find_first_of("\x82\x8A\x8C\x90") != std::string::npos;
}

TEST(ModernHostEndToEnd, ConvertedAccentedLettersPrintWithoutAccentOnTheEpsonSet) {
  // A UTF-8 source and its file name: "PROCÉDURE" in capitals is a routine header once
  // É (90) is E; è (8A) and î (8C) would be a line feed and a form feed; € has no form.
  const std::string name = "\xC3\x89t\xC3\xA9.PAS";  // Été.PAS
  const std::string utf8 =
      "PROGRAM Caf\xC3\xA9; { \xE2\x82\xAC }\r\nPROC\xC3\x89"
      "DURE Cr\xC3\xA9"
      "er;\r\n"
      "begin\r\n  n := 1; { \xC3\xA8 \xC3\xAE }\r\nend;\r\n{main program}\r\nbegin\r\n"
      "  Cr\xC3\xA9"
      "er;\r\nend.\r\n";
  // The same text in code page 437, without the €: read byte for byte.
  const std::string cp437 =
      "PROGRAM Caf\x82; { }\r\nPROC\x90"
      "DURE Cr\x82"
      "er;\r\nbegin\r\n  n := 1; { \x8A \x8C }\r\n"
      "end;\r\n{main program}\r\nbegin\r\n  Cr\x82"
      "er;\r\nend.\r\n";
  struct Case {
    const char* choice;
    bool converted_source;
    bool unaccented;  // the listing's letters and name lose their accents
  };
  const Case cases[] = {
      {"/1", true, true},  {"/2", true, true},   {"/4", true, true},  {"/-1", true, true},
      {"/-2", true, true}, {"/-4", true, true},  {"/3", true, false}, {"/-5", true, false},
      {"/7", true, false}, {"/1", false, false},
  };
  for (const Case& test_case : cases) {
    BinaryRun run;
    run.AddFixture("CMDprnt7.lst", "CMDprnt7.lst");
    run.Write(name, test_case.converted_source ? utf8 : cp437);
    const RunResult result = run.Run({"/" + name, test_case.choice, "/1", "/0"});
    const std::string listing =
        test_case.choice[1] == '-' ? run.Read("\xC3\x89t\xC3\xA9.txt") : run.Read("LPT1");
    const std::string label =
        std::string(test_case.choice) + (test_case.converted_source ? " utf-8" : " cp437");
    EXPECT_EQ(result.exit_code, 0) << label;
    if (test_case.unaccented) {
      EXPECT_FALSE(HoldsAccentedLetter(listing)) << label << testing::Readable(listing);
      EXPECT_NE(listing.find("Ete.PAS"), std::string::npos) << label;
      EXPECT_NE(listing.find("{ e i }"), std::string::npos) << label;
      // Every stage sees the letter: the header is one, and the name is marked.
      EXPECT_NE(listing.find("{Proc# 1}"), std::string::npos) << label;
      EXPECT_NE(result.out.find("1 = # of procedures/fns found"), std::string::npos)
          << label << result.out;
    } else {
      EXPECT_NE(listing.find("{ \x8A \x8C }"), std::string::npos) << label;
      EXPECT_NE(listing.find("Cr\x82"
                             "er"),
                std::string::npos)
          << label;
      EXPECT_EQ(listing.find("{Proc#"), std::string::npos) << label;
      // The name follows its own bytes: converted on the IBM set, lettered on the Epson one.
      EXPECT_NE(listing.find(test_case.converted_source ? "\x90t\x82.PAS" : "Ete.PAS"),
                std::string::npos)
          << label << testing::Readable(listing);
    }
    // Replaced letters have a form: only the € is counted. The copy keeps the source's bytes.
    EXPECT_EQ(result.out.find("1 characters have no code page 437 form") != std::string::npos,
              test_case.converted_source)
        << label << result.out;
    const std::string header = test_case.converted_source ? "\r\nPROC\xC3\x89"
                                                            "DURE Cr\xC3\xA9"
                                                            "er;\r\n"
                                                          : "\r\nPROC\x90"
                                                            "DURE Cr\x82"
                                                            "er;\r\n";
    EXPECT_NE(run.Read("\xC3\x89t\xC3\xA9.pxs").find(header), std::string::npos) << label;
  }
}

TEST(ModernHostEndToEnd, HelpAndVersionAnswerInsteadOfARun) {
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  const Case cases[] = {
      {{"--help"}, std::string(UsageText())},
      {{"--help", "/1", "/2"}, std::string(UsageText())},
      {{"--version"}, "listovane " + std::string(kVersion) + "\n"},
  };
  for (const Case& test_case : cases) {
    BinaryRun run;
    run.AddFixture("hello.pas", "HELLO.PAS");
    const RunResult result = run.Run(test_case.arguments, "HELLO\n");
    EXPECT_EQ(result.exit_code, 0) << test_case.arguments[0];
    EXPECT_EQ(result.out, test_case.out) << test_case.arguments[0];
    EXPECT_EQ(result.err, "") << test_case.arguments[0];
    EXPECT_FALSE(run.Exists("LPT1")) << test_case.arguments[0];
  }
  // Anywhere else, or after a leading character, it is a parameter like any other: the
  // leading character is skipped.
  BinaryRun run;
  run.AddFixture("hello.pas", "HELLO.PAS");
  const RunResult source = run.Run({"/--help"}, "\n");
  EXPECT_EQ(source.exit_code, 0);
  EXPECT_NE(source.out.find(kReenter), std::string::npos);
  EXPECT_EQ(source.err, CannotOpen(run, "--help.PAS", "No such file or directory"));
  const RunResult later = run.Run({"/HELLO", "--help"}, "\n");
  EXPECT_NE(later.out.find("Printer type not recognized"), std::string::npos);
}

}  // namespace
}  // namespace listovane::testing
