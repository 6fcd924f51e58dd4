// The setup of a run as a user meets it: the banner, the command-line parameters with
// their messages, the questions, the search for the source file, the failures.
#include <gtest/gtest.h>

#include <string>

#include "e2e/binary_run.h"

namespace listovane::testing {
namespace {

// Each block character takes several bytes in UTF-8, so the rows are appended in a loop;
// std::string(35, c) can repeat only a single char. The middle lines have 33 characters between
// two half blocks, which makes them 35 columns wide as well.
const std::string kBanner =
    std::string(22, ' ') +
    [] {
      std::string row;
      for (int i = 0; i < 35; ++i) row += "\u2584";
      return row;
    }() +
    "\n" + std::string(22, ' ') + "\u258C*           LISTOVANE           *\u2590\n" +
    std::string(22, ' ') + "\u258C             VER 2.0             \u2590\n" +
    std::string(22, ' ') +
    [] {
      std::string row;
      for (int i = 0; i < 35; ++i) row += "\u2580";
      return row;
    }() +
    "\n";

// The console lines of the two passes over hello.pas (4 lines, no routines).
const std::string kHelloPasses =
    "Starting declaration search process\n"
    "Finished with finding procedures/fns.\n"
    "Declaration searched to line= 4\n"
    "0 = # of procedures/fns found\n";

const std::string kNameQuestion = "What is the name of the *.pas file to process?\n";
const std::string kPathQuestion = "Where is it located(path)? (max of 40 characters)\n";
// This one answers a path that came from the command line, and the next input line is taken as a
// new path. kTryAgain belongs to the question path, where the name and path questions are then
// asked again.
const std::string kReenter = "I can\"t find your file, reenter file w pathname. <cr> to quit\n";
const std::string kTryAgain = "I can\"t find your file, try again. <cr> to quit\n";

// Answers come through standard input and are not echoed, so the questions follow one another here
// without a gap.
const std::string kQuestionsAfterFound =
    "***Desired source code file found***\n"
    "Set up is for 11in paper,set top-of-paper in printer,then <cr>\n"
    "select printer: 1=standard epson,FX\n"
    "                2=older epson,   MX\n"
    "                3=IBM Proprinter\n"
    "                4=Panasonic 1080/1090series\n"
    "                5=Okidata, 192/193\n"
    "                x=7,8,9:external CMDfile,\"CMDPRNTx.LST\"\n"
    "                0 will prevent any printing\n"
    "Do you want to create a disk file named <input name>.pxs ?\n"
    "This would be your source code minus comments of either/both type\n"
    "Enter:        0 for not creating file\n"
    "              1 for deleting (**)\n"
    "              2 for deleting {}\n"
    "              3 for both deletions\n"
    "Do you want to modulate global var names before main program?\n"
    "Enter:    0 for no,     1 for modulation\n";

// The input ends at the very first question, which counts as quitting: exit code 0 and no error
// line.
TEST(SetupEndToEnd, BannerInALogIsFourLinesAtColumn23) {
  BinaryRun run;
  const RunResult result = run.Run({}, "");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, kBanner + kNameQuestion);
  EXPECT_EQ(result.err, "");
  EXPECT_FALSE(run.Exists("LPT1"));
}

// The console output is compared whole, so an empty `messages` also asserts that the run said
// nothing about its parameters.
struct ParameterCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string messages;  // console lines between the banner and the passes
  bool printer;          // LPT1 written
  bool listing;          // HELLO.txt created
  bool copy;             // HELLO.pxs created
};

// The arguments are source, printer, copy mode and global flag, each without its first character.
// In {"/HELLO.PAS", "/-2", "/3", "/0"} the negative printer sends the output to HELLO.txt instead
// of LPT1, and mode 3 creates HELLO.pxs. A missing copy mode means no copy and gives no message,
// unlike an unreadable one. Mode 4 is also silent because it still fits a byte, whereas 256 does
// not and is reported.
TEST(SetupEndToEnd, EachParameterRowGivesItsMessageAndDefault) {
  const ParameterCase cases[] = {
      {"one parameter", {"/HELLO.PAS"}, "Defaulting to printer type=1\n", true, false, false},
      {"unreadable printer",
       {"/HELLO.PAS", "/x"},
       "Printer type not recognized,default to Epson FX series\n",
       true,
       false,
       false},
      {"printer out of range",
       {"/HELLO.PAS", "/40000"},
       "Printer type not recognized,default to Epson FX series\n",
       true,
       false,
       false},
      {"printer with trailing text",
       {"/HELLO.PAS", "/2x"},
       "Printer type not recognized,default to Epson FX series\n",
       true,
       false,
       false},
      {"listing file and copy", {"/HELLO.PAS", "/-2", "/3", "/0"}, "", false, true, true},
      {"leading blanks and plus", {"/HELLO.PAS", "/ +1", "/ 2"}, "", true, false, true},
      {"unreadable copy mode",
       {"/HELLO.PAS", "/1", "/x"},
       "Command for modified code file not recognized,default to no creation\n",
       true,
       false,
       false},
      {"copy mode above 3", {"/HELLO.PAS", "/-1", "/4"}, "", false, true, false},
      {"copy mode out of range",
       {"/HELLO.PAS", "/1", "/256"},
       "Command for modified code file not recognized,default to no creation\n",
       true,
       false,
       false},
      {"unreadable global flag",
       {"/HELLO.PAS", "/1", "/0", "/"},
       "Can\"t read command for modifying global var,default to modify vars\n",
       true,
       false,
       false},
      {"no printing", {"/HELLO.PAS", "/0", "/1"}, "NO PRINTING WILL BE DONE\n", false, false, true},
      {"any leading character",
       {"-HELLO.PAS", "x-1", "a1", "b0", "ignored"},
       "",
       false,
       true,
       true},
  };
  for (const auto& test_case : cases) {
    // Each row gets a BinaryRun of its own, so that a file created by one row cannot satisfy or
    // spoil the checks of the next.
    BinaryRun run;
    run.AddFixture("hello.pas", "HELLO.PAS");
    const RunResult result = run.Run(test_case.arguments);
    EXPECT_EQ(result.exit_code, 0) << test_case.name;
    EXPECT_EQ(result.out, kBanner + test_case.messages + kHelloPasses) << test_case.name;
    EXPECT_EQ(run.Exists("LPT1"), test_case.printer) << test_case.name;
    EXPECT_EQ(run.Exists("HELLO.txt"), test_case.listing) << test_case.name;
    EXPECT_EQ(run.Exists("HELLO.pxs"), test_case.copy) << test_case.name;
  }
}

// 4 and 255 are readable modes that select no deletion, so the copy must be neither rewritten nor
// emptied. The second run answers the name, an empty path, the paper prompt, printer 1, the mode
// and the global flag; the mode loses its slash there because typed answers have no leading
// character to drop.
TEST(SetupEndToEnd, CopyModesAbove3LeaveAnEarlierCopyAsItIs) {
  for (const std::string mode : {"/4", "/255"}) {
    BinaryRun run;
    run.AddFixture("hello.pas", "HELLO.PAS");
    run.Write("HELLO.pxs", "an earlier copy\r\n");
    const RunResult result = run.Run({"/HELLO.PAS", "/-1", mode});
    EXPECT_EQ(result.exit_code, 0) << mode;
    EXPECT_EQ(run.Read("HELLO.pxs"), "an earlier copy\r\n") << mode;
    // The question path takes the mode the same way.
    const RunResult asked = run.Run({}, "HELLO.PAS\n\n\n1\n" + mode.substr(1) + "\n0\n");
    EXPECT_EQ(asked.exit_code, 0) << mode << asked.err;
    EXPECT_EQ(run.Read("HELLO.pxs"), "an earlier copy\r\n") << mode;
  }
}

// "/CALC" becomes CALC.PAS, which matches calc.pas on disk. The outputs take their spelling from
// the argument, so they are CALC.txt and CALC.pxs, not calc.txt.
TEST(SetupEndToEnd, NameWithoutExtensionGetsPasAndIsFoundInAnyCase) {
  BinaryRun run;
  run.AddFixture("hello.pas", "calc.pas");
  const RunResult result = run.Run({"/CALC", "/-1", "/2"});
  EXPECT_EQ(result.exit_code, 0);
  // The created files get the names exactly as derived.
  EXPECT_TRUE(run.Exists("CALC.txt"));
  EXPECT_TRUE(run.Exists("CALC.pxs"));
}

TEST(SetupEndToEnd, DirectoryOfThePathBecomesCurrentAndEachComponentFoldsCase) {
  BinaryRun run;
  run.AddFixture("hello.pas", "SRC/sub/calc.pas");
  // Backslashes separate directories: "src" finds SRC and "Sub" finds sub, each matched on its
  // own. The outputs then appear beside the source, in the directory as it is spelled on disk.
  const RunResult result = run.Run({"/src\\Sub\\CALC", "/-1", "/1"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(run.Exists("SRC/sub/CALC.txt"));
  EXPECT_TRUE(run.Exists("SRC/sub/CALC.pxs"));
}

TEST(SetupEndToEnd, WithoutALeadingCharacterTheDriveLetterIsLost) {
  BinaryRun run;
  // The drive is mapped and the source exists, so the only thing that can make this run fail is
  // the lost letter.
  run.SetEnv("LISTOVANE_DRIVE_C", run.dir().string());
  run.AddFixture("hello.pas", "SRC/CALC.PAS");
  // "C:\SRC\CALC.PAS" loses its "C": the directory ":\SRC" cannot be entered.
  const RunResult result = run.Run({"C:\\SRC\\CALC.PAS"}, "\n");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, kBanner + kReenter);
  EXPECT_FALSE(run.Exists("SRC/CALC.txt"));
}

// The rows cover a path from the drive's root, a path without a separator after the colon, a
// lower-case letter and a file directly in the root. The last two rows would fail if the root's
// separator or the bare "A:" were handled like an ordinary directory name.
TEST(SetupEndToEnd, DriveLettersNameTheirMappedDirectories) {
  struct DriveCase {
    const char* path;
    const char* file;     // where the source lies below the drive
    const char* listing;  // where its listing appears
  };
  const DriveCase cases[] = {
      {"/C:\\SRC\\CALC.PAS", "SRC/CALC.PAS", "SRC/CALC.txt"},
      {"/c:SRC\\CALC.PAS", "SRC/CALC.PAS", "SRC/CALC.txt"},
      {"/C:\\CALC.PAS", "CALC.PAS", "CALC.txt"},  // "C:\" keeps its separator: the root
      {"/A:CALC.PAS", "CALC.PAS", "CALC.txt"},
  };
  for (const auto& test_case : cases) {
    BinaryRun run;
    // Character 0 is the leading slash that the program drops, so the drive letter is character 1.
    // The variable's name has it in upper case, also for "/c:".
    const std::string letter(1, static_cast<char>(std::toupper(test_case.path[1])));
    // The drive points at a subdirectory, so a listing found below it shows that the mapping was
    // used and not the directory of the run.
    run.SetEnv("LISTOVANE_DRIVE_" + letter, (run.dir() / "drive").string());
    run.AddFixture("hello.pas", std::string("drive/") + test_case.file);
    const RunResult result = run.Run({test_case.path, "/-1"});
    EXPECT_EQ(result.exit_code, 0) << test_case.path << result.err;
    EXPECT_TRUE(run.Exists(std::string("drive/") + test_case.listing)) << test_case.path;
  }
}

TEST(SetupEndToEnd, AnUnmappedDriveCannotBeEnteredAndTheQuestionRepeats) {
  BinaryRun run;
  // The file lies in the directory of the run, where a search that forgot "A:" would find it. The
  // first kReenter answers the argument, the second the typed name, and the empty line then quits.
  run.AddFixture("hello.pas", "HELLO.PAS");
  // Typed answers have no leading character; a bare name is looked for in the directory
  // of the previous attempt, which stays "A:" and cannot be entered either.
  const RunResult result = run.Run({"/A:HELLO.PAS"}, "HELLO.PAS\n\n");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, kBanner + kReenter + kReenter);
  EXPECT_FALSE(run.Exists("LPT1"));
}

// The typed "work/HELLO" keeps its first letter, gets the extension and supplies the directory
// too. The "/-1" of the command line stays in force, so no further question comes and a listing
// file is made.
TEST(SetupEndToEnd, ReenteredPathIsTakenWhole) {
  BinaryRun run;
  run.AddFixture("hello.pas", "work/HELLO.PAS");
  const RunResult result = run.Run({"/MISSING.PAS", "/-1"}, "work/HELLO\n");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, kBanner + kReenter + kHelloPasses);
  EXPECT_TRUE(run.Exists("work/HELLO.txt"));
}

TEST(SetupEndToEnd, APathIsNeverCut) {
  BinaryRun run;
  const std::string dir(55, 'd');  // the name lies past character 60
  run.AddFixture("hello.pas", dir + "/CALCULATOR.PAS");
  // This is the file that a cut path would find: 55 characters of directory, the slash and "CALC"
  // make exactly 60, and the missing extension would be added to that.
  run.AddFixture("hello.pas", dir + "/CALC.PAS");
  const RunResult result = run.Run({"/" + dir + "/CALCULATOR.PAS", "/-1"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_TRUE(run.Exists(dir + "/CALCULATOR.txt"));
  EXPECT_FALSE(run.Exists(dir + "/CALC.txt"));
}

// Writing HELLO.PAS/keep makes HELLO.PAS a directory. The reason goes to standard error while the
// console asks again; the exit code is 0 because the empty answer quits.
TEST(SetupEndToEnd, ADirectoryGivenAsTheFileIsNotFound) {
  BinaryRun run;
  run.Write("HELLO.PAS/keep", "");
  const RunResult result = run.Run({"/HELLO.PAS"}, "\n");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, kBanner + kReenter);
  EXPECT_EQ(result.err,
            "listovane: cannot open " + run.dir().string() + "/HELLO.PAS: Is a directory\n");
}

// The answers are name, path, the paper prompt, printer, copy mode and global flag. The copy is
// named hello.pxs after the typed name, although the source on disk is HELLO.PAS.
TEST(SetupEndToEnd, QuestionPathAsksEverythingAndTakesTheAbsoluteChoice) {
  BinaryRun run;
  run.AddFixture("hello.pas", "src/HELLO.PAS");
  const RunResult result = run.Run({}, "hello\nsrc\n\n-3\n2\n0\n");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            kBanner + kNameQuestion + kPathQuestion + kQuestionsAfterFound + kHelloPasses);
  EXPECT_TRUE(run.Exists("LPT1"));  // -3 means printer 3, never the listing file
  EXPECT_FALSE(run.Exists("src/hello.txt"));
  EXPECT_TRUE(run.Exists("src/hello.pxs"));
}

// The first two answers name a file that does not exist, so both questions are repeated. The rest
// gives the name, an empty path, the paper prompt, then 0, 0 and 1; the message about printing
// appears only after the last question.
TEST(SetupEndToEnd, QuestionPathMissingFileThenFound) {
  BinaryRun run;
  run.AddFixture("hello.pas", "HELLO.PAS");
  const RunResult result = run.Run({}, "nope\n\nHELLO.PAS\n\n0\n0\n1\n");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, kBanner + kNameQuestion + kPathQuestion + kTryAgain + kNameQuestion +
                            kPathQuestion + kQuestionsAfterFound + "NO PRINTING WILL BE DONE\n" +
                            kHelloPasses);
  EXPECT_FALSE(run.Exists("LPT1"));
}

TEST(SetupEndToEnd, QuestionPathTakesTheWholeName) {
  BinaryRun run;
  run.AddFixture("hello.pas", "ABCDEFGH.PAS");  // what the first 12 characters would name
  // Only ABCDEFGH.PAS exists in this run, and it must not be taken for the longer name. The last
  // empty line quits at the repeated name question.
  const RunResult missing = run.Run({}, "ABCDEFGH.PASCAL\n\n\n");
  EXPECT_EQ(missing.out, kBanner + kNameQuestion + kPathQuestion + kTryAgain + kNameQuestion);
  run.AddFixture("hello.pas", "ABCDEFGH.PASCAL");
  // Printer 0 leaves the copy as the only output. Its name loses the whole ".PASCAL", not just
  // three letters of it.
  const RunResult found = run.Run({}, "ABCDEFGH.PASCAL\n\n0\n1\n1\n");
  EXPECT_EQ(found.exit_code, 0);
  EXPECT_TRUE(run.Exists("ABCDEFGH.pxs"));
}

TEST(SetupEndToEnd, QuestionPathRefusesWhatIsNotAWholeNumber) {
  BinaryRun run;
  run.AddFixture("hello.pas", "HELLO.PAS");
  // "x" and "-32768" (it has no absolute value) are refused at the printer question, "x"
  // and "300" (beyond a byte) at the copy question.
  const RunResult result = run.Run({}, "HELLO\n\nx\n-32768\n0\nx\n300\n1\n1\n");
  EXPECT_EQ(result.exit_code, 0);
  const std::string refusal = "Not a whole number, reenter\n";
  // The refusals stand directly between the last line of one question and the start of the next,
  // which shows that a refused answer does not bring the question's text again.
  EXPECT_NE(result.out.find("0 will prevent any printing\n" + refusal + refusal +
                            "Do you want to create"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("3 for both deletions\n" + refusal + refusal + "Do you want to"),
            std::string::npos)
      << result.out;
  EXPECT_TRUE(run.Exists("HELLO.pxs"));
}

// End of input, an empty line and a line with only a carriage return all count as no name, so "\r"
// must not be looked up as a file.
TEST(SetupEndToEnd, EmptyAnswerEndsTheRunAndCreatesNothing) {
  for (const std::string input : {"", "\n", "\r\n"}) {
    BinaryRun run;
    run.AddFixture("hello.pas", "HELLO.PAS");
    const RunResult result = run.Run({}, input);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, kBanner + kNameQuestion);
    EXPECT_FALSE(run.Exists("LPT1"));
  }
}

// The input covers only the name and the path. Its end is accepted at the paper prompt, as at the
// name question, but the printer number has no default to fall back on and the run fails with exit
// code 1.
TEST(SetupEndToEnd, InputEndingWhileANumberIsAwaitedIsAnError) {
  BinaryRun run;
  run.AddFixture("hello.pas", "HELLO.PAS");
  const RunResult result = run.Run({}, "HELLO\n\n");
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "listovane: cannot read a number from standard input: end of input\n");
  EXPECT_FALSE(run.Exists("LPT1"));
}

TEST(SetupEndToEnd, RoutineLimitPromptGoesOnWithEnterAndStopsWithQ) {
  std::string source = "PROGRAM P;\r\n";
  for (int i = 1; i <= 21; ++i) {
    source += "PROCEDURE R" + std::to_string(i) + ";\r\nbegin\r\nend;\r\n";
  }
  source += "{main program}\r\nbegin\r\nend.\r\n";
  const std::string prompt =
      "Program has collected the max # of procedures & functions=\n"
      "20 any remaining declaration text will be bypassed.\n"
      "<cr> to continue program, Q will STOP Program.\n";
  // The "q" has no line end behind it and is lower case although the prompt shows a capital; it
  // must stop the run all the same, with exit code 0.
  for (const std::string key : {"\n", "q"}) {
    BinaryRun run;
    run.Write("src/P.PAS", source);
    const RunResult result = run.Run({"/src/P.PAS", "/-1", "/3"}, key);
    EXPECT_EQ(result.exit_code, 0);
    const std::string listing = run.Read("src/P.txt");
    if (key == "q") {
      EXPECT_EQ(result.out, kBanner + "Starting declaration search process\n" + prompt);
      EXPECT_EQ(run.Read("src/P.pxs"), "");  // the listing pass never began
      EXPECT_EQ(listing.find(" These are the procedures"), std::string::npos);
    } else {
      // The 20th routine stands on line 59; the pass stops on the next line.
      EXPECT_EQ(result.out, kBanner + "Starting declaration search process\n" + prompt +
                                "Finished with finding procedures/fns.\n"
                                "Declaration searched to line= 60\n"
                                "20 = # of procedures/fns found\n");
      // The index ends with the last routine collected; R21 is in the source but was never reached
      // by the search, so it must not be listed.
      EXPECT_NE(listing.find(" 20   20- R20\r\n"), std::string::npos);
      EXPECT_EQ(listing.find("- R21"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace listovane::testing
