// The built listovane-preview: its input and outputs, how it finds the command set,
// and its errors (one line naming the file and the reason, exit code 1) and usage
// mistakes (the usage line, exit code 2).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "preview/options.h"
#include "preview/pdf_writer.h"
#include "scratch_directory.h"
#include "text/version.h"

namespace listovane::preview {
namespace {

using namespace std::string_literals;
using listovane::ScratchDirectory;
using listovane::testing::ChildEnd;
using listovane::testing::ChildSetup;
using listovane::testing::CurrentEnvironment;
using listovane::testing::Environment;
using listovane::testing::RunResult;
using listovane::testing::RunShellCommand;
using listovane::testing::Slurp;
using listovane::testing::StartChild;
using listovane::testing::WaitForChild;

// Runs the built program as a child process and checks its exit code, its two output streams and
// the files it leaves. Most tests go through the fixture's Preview, which runs one shell line from
// the test's scratch directory, so that relative names land there. Tests that need another
// environment build the shell line themselves, and the one that needs a failing input starts the
// child on a socket. The paths of the program and of the sample stream come from macros set by the
// build.
const std::string kBinary = PREVIEW_BINARY;
const std::string kSample = std::string(PREVIEW_TESTDATA) + "/sample.lpt";

// Writes the bytes as they are, zero bytes and CR LF included. The stream is a temporary, closed
// at the end of the statement, so the file is complete before a child process opens it.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class PreviewBinary : public ::testing::Test {
 protected:
  // Run from the scratch directory, without a NO_COLOR of the caller's, and with a
  // fixed PDF creation date.
  RunResult Preview(const std::string& args) {
    // The arguments go into the shell line unquoted, so a test can pass quotes, a pipe or a
    // redirection in them; after a pipe the exit code is that of the last command. The fixed date
    // lets two PDFs written at different moments be compared byte for byte.
    return RunShellCommand("cd " + scratch_.path().string() +
                               " && env -u NO_COLOR SOURCE_DATE_EPOCH=0 " + kBinary + " " + args,
                           scratch_.path());
  }
  // GoogleTest builds a new fixture for each test, so tests may use the same file names without
  // seeing each other's files.
  ScratchDirectory scratch_;
};

TEST_F(PreviewBinary, HtmlFileAndTerminalTogether) {
  const std::string html = scratch_ / "out.html";
  // The page goes to its file while the text goes to standard output in the same run; --color is
  // needed because standard output is no terminal here.
  const RunResult run = Preview("--html " + html + " --ansi --color " + kSample);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(listovane::testing::Slurp(html).starts_with("<!DOCTYPE html>\n"));
  // 0;1;4 resets, then sets bold and underline, for the routine's name alone: the reset stands
  // before the parenthesis.
  EXPECT_NE(run.out.find("  PROCEDURE \x1B[0;1;4mAdd\x1B[0m(x: integer);\n"), std::string::npos)
      << run.out;
}

TEST_F(PreviewBinary, ReadsThePrinterFileByDefault) {
  WriteFile(scratch_ / "LPT1", "from LPT1\r\n");
  WriteFile(scratch_ / "named.prn", "from the setting\r\n");
  // With neither a file argument nor LISTOVANE_PRINTER, the program reads LPT1 in its working
  // directory, hence the cd. The variable is unset because one inherited from the caller would
  // name another file.
  EXPECT_EQ(
      RunShellCommand("cd " + scratch_.path().string() + " && env -u LISTOVANE_PRINTER " + kBinary,
                      scratch_.path())
          .out,
      "\n\nfrom LPT1\n");
  // LPT1 still lies in the directory, so this output also shows that the setting goes before the
  // default name.
  EXPECT_EQ(RunShellCommand(
                "cd " + scratch_.path().string() + " && LISTOVANE_PRINTER=named.prn " + kBinary,
                scratch_.path())
                .out,
            "\n\nfrom the setting\n");
  // A printer command holds no stream to read.
  const RunResult command = RunShellCommand(
      "cd " + scratch_.path().string() + " && LISTOVANE_PRINTER='|lp -o raw' " + kBinary,
      scratch_.path());
  // Exit code 1, not 2: the command line is in order, it is the input it leads to that cannot be
  // read.
  EXPECT_EQ(command.exit_code, 1);
  EXPECT_EQ(command.err,
            "listovane-preview: cannot read the printer |lp -o raw: it is a command, not a file; "
            "name the file to preview\n");
}

TEST_F(PreviewBinary, CommandSetFromTheSetupOrTheOptions) {
  // ESC % G is italics on the Okidata only; elsewhere ESC % is passed over and the
  // "G" prints.
  const std::string okidata_setup =
      "\x12\x1B"
      "CB\x1BN\x04\x1BX\x02P\r\n\x1B"
      "DF\x00\r\n"s;
  // The set-up ends two lines, which adds two line feeds to the two above the top of form, and its
  // ESC X 02 P puts the left margin at column 2, so the x comes after one space. The literal's s
  // suffix keeps the zero byte that ends ESC D in the string. "\x1B" stands apart from "CB" and
  // "DF" because a hex escape takes in every hex digit that follows it.
  WriteFile(scratch_ / "setup.prn", okidata_setup + "\x1B%Gx\r\n");
  WriteFile(scratch_ / "bare.prn", "\x1B%Gx\r\n");
  // The sheets' first two lines lie above the top of form.
  EXPECT_EQ(Preview("--color setup.prn").out, "\n\n\n\n \x1B[0;3mx\x1B[0m\n");
  // Without a set-up string or an option nothing points to the Okidata, so the G prints and no
  // italics are set.
  EXPECT_EQ(Preview("--color bare.prn").out, "\n\nGx\n");
  // The same bytes as before: the option alone changes how they are read, whether given as a
  // profile number or, on the next line, as a command set.
  EXPECT_EQ(Preview("--color --profile 5 bare.prn").out, "\n\n\x1B[0;3mx\x1B[0m\n");
  EXPECT_EQ(Preview("--color --commands okidata bare.prn").out, "\n\n\x1B[0;3mx\x1B[0m\n");
  // Read as Epson, the Proprinter's ESC X is unknown: its 02 is a control code and
  // its column 80 ("P") prints.
  EXPECT_EQ(Preview("--profile 1 " + (scratch_ / "setup.prn")).out, "\n\nP\n\nGx\n");
}

TEST_F(PreviewBinary, EncodingOption) {
  // One pair of bytes tells the three encodings apart: C3 A9 is the single character é in UTF-8,
  // the two characters Ã and © in Latin-1, and ├ and ⌐ in code page 437.
  WriteFile(scratch_ / "text.prn", "\xC3\xA9\r\n");
  // At the top of the sheet: the stream's first line is at its edge.
  const std::string top = "--top-of-form 0 ";
  EXPECT_EQ(Preview(top + "--encoding utf-8 " + (scratch_ / "text.prn")).out, "é\n");
  EXPECT_EQ(Preview(top + "--encoding latin1 " + (scratch_ / "text.prn")).out, "Ã©\n");
  // No --encoding: the bytes are read as code page 437.
  EXPECT_EQ(Preview(top + (scratch_ / "text.prn")).out, "├⌐\n");
}

// --paper fixes the PDF's page size; without it a page is as long as its form.
TEST_F(PreviewBinary, PaperOfThePdf) {
  if (!listovane::testing::ToolInstalled("pdfinfo")) GTEST_SKIP() << "pdfinfo is not installed";
  // ESC C 00 02 sets a form of 2 inches, which is 2 * 72 = 144 points, the page height expected
  // without --paper. The s suffix keeps the zero byte, at which a plain literal would be cut off.
  WriteFile(scratch_ / "short.prn",
            "\x1B"
            "C\x00\x02short form\r\n"s);
  const struct {
    const char* option;
    const char* size;
  } cases[] = {{"", "612 x 144 pts"},
               {"--paper letter ", "612 x 792 pts (letter)"},
               {"--paper=a4 ", "595.276 x 841.89 pts (A4)"}};
  // The option strings carry their own trailing space, so the empty one joins cleanly. The two
  // papers are asked for in the two spellings, --paper letter and --paper=a4.
  for (const auto& test_case : cases) {
    const std::string pdf = scratch_ / "out.pdf";
    const RunResult run =
        Preview(test_case.option + ("--pdf " + pdf + " " + (scratch_ / "short.prn")));
    // The build without cairo is recognised by its message; any other failure with exit code 1
    // goes on to the assertion and fails there.
    if (run.exit_code == 1 && run.err.find("no PDF support") != std::string::npos) GTEST_SKIP();
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::string info = RunShellCommand("pdfinfo " + pdf, scratch_.path()).out;
    // The line end is part of what is sought, so the short page must be reported without a paper
    // name after its size.
    EXPECT_NE(info.find("Page size:       "s + test_case.size + "\n"), std::string::npos) << info;
  }
}

TEST_F(PreviewBinary, FileErrorsNameTheFileAndTheReason) {
  const RunResult missing = Preview("/nonexistent-dir/LPT1");
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.err,
            "listovane-preview: cannot read /nonexistent-dir/LPT1: No such file or directory\n");
  // Linux lets a directory be opened for reading and fails the read itself, so this reason arises
  // a step later than that of the absent file above.
  const RunResult directory = Preview(scratch_.path().string());
  EXPECT_EQ(directory.exit_code, 1);
  EXPECT_EQ(directory.err,
            "listovane-preview: cannot read " + scratch_.path().string() + ": Is a directory\n");
  // A directory that does not exist makes the write fail for every user, whereas a write-protected
  // one would not stop root.
  const RunResult unwritable = Preview("--html /nonexistent-dir/x.html " + kSample);
  EXPECT_EQ(unwritable.exit_code, 1);
  EXPECT_EQ(unwritable.err,
            "listovane-preview: cannot write /nonexistent-dir/x.html: No such file or directory\n");
}

// A stream that cannot be read on after its first sheets (a socket reset once its bytes
// are taken): the run fails, and the outputs it was writing take no place, so that an
// earlier page stays as it was and no PDF is left behind.
TEST_F(PreviewBinary, AFailedRunLeavesTheEarlierFilesAsTheyWere) {
  // The PDF is asked for only where the build can write it; elsewhere the run would be refused for
  // that reason and the read error would not be reached.
  const bool pdf = PdfSupported();
  const std::string html = scratch_ / "out.html";
  WriteFile(html, "earlier page\n");
  int ends[2];
  // Close-on-exec keeps the child from inheriting ends[1]. With a copy of it open in the child,
  // closing it here would not end the connection and the read would wait instead of failing.
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  // A byte that the test's end never reads: when that end closes, the preview's end is
  // reset, and its read fails once it has taken every byte sent.
  ASSERT_EQ(::write(ends[0], "x", 1), 1);
  const std::string err_path = scratch_ / "err";
  ChildSetup setup;
  // The child reads this end as its standard input, which the argument "-" below names as the
  // stream.
  setup.in = ends[0];
  setup.out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  // Standard error is kept in a file of the scratch directory, which is why "err" is among the
  // names expected at the end.
  setup.err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  std::vector<std::string> arguments = {"--html", html};
  if (pdf) arguments.insert(arguments.end(), {"--pdf", scratch_ / "out.pdf"});
  arguments.push_back("-");
  Environment environment = CurrentEnvironment();
  environment["SOURCE_DATE_EPOCH"] = "0";
  // The descriptors given to the child are closed here right after the start. If ends[0] stayed
  // open in the test, a child that ended early would leave the sends below waiting on a full
  // buffer instead of failing.
  const pid_t pid = StartChild(kBinary, arguments, environment, setup, scratch_.path());
  ::close(ends[0]);
  ::close(setup.out);
  ::close(setup.err);
  // Sheets enough that the outputs have been written to when the read fails.
  const std::string sample = Slurp(kSample);
  for (int i = 0; i < 200; ++i) {
    // MSG_NOSIGNAL turns a connection the child has already dropped into a failed assertion;
    // without it SIGPIPE would end the whole test program.
    ASSERT_EQ(::send(ends[1], sample.data(), sample.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(sample.size()));
  }
  ::close(ends[1]);
  // The limit of a minute bounds the wait should the child hang on the socket.
  const ChildEnd end = WaitForChild(pid, std::chrono::minutes(1));
  EXPECT_EQ(end.exit_code, 1);
  EXPECT_EQ(Slurp(err_path),
            "listovane-preview: cannot read standard input: Connection reset by peer\n");
  // The page was being rewritten in this run, yet the old content is still there: output replaces
  // the named file only once the run has succeeded.
  EXPECT_EQ(Slurp(html), "earlier page\n");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(scratch_.path())) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no particular order. Comparing the full list, not just asking for
  // out.pdf, also catches a temporary file left behind.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"err", "out.html"}));
}

TEST_F(PreviewBinary, UsageMistakesGiveTheUsageLine) {
  // Among these are values just outside what is accepted (profile 5 and a top of form of 0 work in
  // other tests), an option without its value and two inputs at once.
  const std::vector<std::string> mistakes = {"--profile 6",      "--bogus",
                                             "--html",           "a b",
                                             "--encoding x",     "--look braille",
                                             "--paper legal",    "--top-of-form -1",
                                             "--top-of-form 12", "--pdf --ansi " + kSample};
  // Each mistake must give the program's name and a reason first, the usage line last, and nothing
  // on standard output, where a reader of the text would take it for output.
  for (const std::string& args : mistakes) {
    const RunResult run = Preview(args);
    EXPECT_EQ(run.exit_code, 2) << args;
    EXPECT_TRUE(run.err.starts_with("listovane-preview: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("\n"s + kUsage + "\n")) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // Had --pdf taken the option after it for its file name, the PDF would now stand under that
  // name.
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "--ansi"));
  // Help that was asked for is a result, not an error: it goes to standard output with exit code
  // 0.
  const RunResult help = Preview("--help");
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out, kUsage + "\n\n"s + kHelp);
  const RunResult version = Preview("--version");
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "listovane-preview " + std::string(listovane::kVersion) + "\n");
}

TEST_F(PreviewBinary, AttributesOnlyForATerminalOrOnRequest) {
  // The E and F of the emphasis commands are written \x45 and \x46 because, as letters, they would
  // be read as further digits of \x1B; G and H are no hex digits and can follow it directly. The
  // form feed starts the second page, whose rule the expected texts contain.
  WriteFile(scratch_ / "styled.prn",
            "\x1BGglobal\x1BH \x1B-1\x1B\x45name\x1B-0\x1B\x46\r\n\x0Cnext\r\n"s);
  // "---- page 2 " is 12 characters, so 68 dashes fill the rule to 80 columns.
  const std::string rule = "---- page 2 " + std::string(68, '-');
  const std::string plain = "global name\n" + rule + "\nnext\n";
  const std::string tail = "\x1B[0;1;4mname\x1B[0m\n\x1B[2m" + rule + "\x1B[0m\nnext\n";
  // The expected texts with and without colour share their tail and differ in the global alone:
  // cyan (36) in one, bare in the other, since colour is its only mark. The name and the dim rule
  // use no colour and stay the same.
  const std::string styled = "global " + tail;
  const std::string colour = "\x1B[0;36mglobal\x1B[0m " + tail;
  const std::string top = "--top-of-form 0 ";
  // Into a file and into a pipe: the text alone.
  EXPECT_EQ(Preview(top + "styled.prn").out, plain);
  EXPECT_EQ(Preview(top + "styled.prn | cat").out, plain);
  // Standard output is captured, not a terminal, so the attributes appear here by request only.
  EXPECT_EQ(Preview(top + "--color styled.prn").out, colour);
  EXPECT_EQ(Preview(top + "--color styled.prn | cat").out, colour);
  // NO_COLOR set and not empty: the colour goes, bold and underline stay.
  EXPECT_EQ(RunShellCommand("cd " + scratch_.path().string() + " && NO_COLOR=1 " + kBinary + " " +
                                top + "--color styled.prn",
                            scratch_.path())
                .out,
            styled);
  // Set but empty counts as not set, so the colour stays.
  EXPECT_EQ(RunShellCommand("cd " + scratch_.path().string() + " && NO_COLOR= " + kBinary + " " +
                                top + "--color styled.prn",
                            scratch_.path())
                .out,
            colour);
  // On a terminal (script(1) gives the program one, and writes its line ends as CR LF).
  if (!listovane::testing::ToolInstalled("script")) {
    // Skipped only at this point: the checks above have run by now, and a failure among them still
    // counts.
    GTEST_SKIP() << "script (util-linux) is not installed: the terminal case is not run";
  }
  // No --color here, so the attributes must come from the program finding a terminal. script's -c
  // runs the command, -e passes on its exit code, -q drops its own messages, and its record goes
  // to /dev/null.
  const auto on_terminal = [&](const std::string& environment) {
    std::string out =
        RunShellCommand("cd " + scratch_.path().string() + " && " + environment + " script -qec '" +
                            kBinary + " " + top + "styled.prn' /dev/null",
                        scratch_.path())
            .out;
    for (size_t cr = out.find('\r'); cr != std::string::npos; cr = out.find('\r')) out.erase(cr, 1);
    return out;
  };
  EXPECT_EQ(on_terminal("env -u NO_COLOR"), colour);
  EXPECT_EQ(on_terminal("NO_COLOR=1"), styled);
}

TEST_F(PreviewBinary, StandardOutputForTheFiles) {
  WriteFile(scratch_ / "in.prn", "text\r\n");
  EXPECT_EQ(Preview("--html out.html in.prn").exit_code, 0);
  const RunResult html = Preview("--html - in.prn");
  EXPECT_EQ(html.exit_code, 0) << html.err;
  // The same input must give the same bytes by either way; a message mixed into standard output
  // would show as a difference.
  EXPECT_EQ(html.out, listovane::testing::Slurp(scratch_ / "out.html"));
  if (!PdfSupported()) GTEST_SKIP() << "this build has no PDF support (no cairo)";
  EXPECT_EQ(Preview("--pdf out.pdf in.prn").exit_code, 0);
  const RunResult pdf = Preview("--pdf - in.prn");
  EXPECT_EQ(pdf.exit_code, 0) << pdf.err;
  EXPECT_TRUE(pdf.out.starts_with("%PDF-"));
  // This holds because Preview fixes the creation date; with the time of writing in them, two PDFs
  // from different seconds would differ.
  EXPECT_EQ(pdf.out, listovane::testing::Slurp(scratch_ / "out.pdf"));
  // "-" was taken as standard output and not as a file name.
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "-"));
}

TEST_F(PreviewBinary, OutputsThatWouldDestroyAFileAreRefused) {
  WriteFile(scratch_ / "in.prn", "text\r\n");
  WriteFile(scratch_ / "old.html", "old");
  // The two links give the input other names, so comparing paths as text would not find them out;
  // the file behind the name has to be compared.
  std::filesystem::create_symlink("in.prn", scratch_ / "link.prn");
  std::filesystem::create_hard_link(scratch_ / "in.prn", scratch_ / "hard.prn");
  // The directory must exist for sub/../new.html to lead anywhere. new.html itself does not exist
  // yet, so two outputs have to be recognised as one file before either is there.
  std::filesystem::create_directory(scratch_ / "sub");
  // The redirections are carried out by Preview's shell. The case that sends output to the input
  // uses >> because > would empty in.prn before the program starts, and the content check below
  // would fail whatever the program did.
  const struct {
    std::string args;
    std::string error;
  } cases[] = {
      {"--html in.prn in.prn", "--html in.prn would write over the input in.prn"},
      {"--pdf link.prn in.prn", "--pdf link.prn would write over the input in.prn"},
      {"--html hard.prn in.prn", "--html hard.prn would write over the input in.prn"},
      {"--html in.prn - < in.prn", "--html in.prn would write over the input standard input"},
      {"in.prn >> in.prn", "--ansi (standard output) would write over the input in.prn"},
      {"--html new.html --pdf ./new.html in.prn",
       "--html new.html and --pdf ./new.html name the "
       "same file"},
      {"--html sub/../new.html --pdf new.html in.prn",
       "--html sub/../new.html and --pdf new.html name the same file"},
      {"--html old.html --pdf old.html in.prn",
       "--html old.html and --pdf old.html name the same "
       "file"},
      {"--html out.html --ansi in.prn > out.html",
       "--html out.html and --ansi (standard output) name the same file"},
      {"--html - --pdf - in.prn",
       "--html - (standard output) and --pdf - (standard output) cannot both be written"},
      {"--pdf - --ansi in.prn",
       "--pdf - (standard output) and --ansi (standard output) cannot both be written"},
  };
  for (const auto& test_case : cases) {
    const RunResult run = Preview(test_case.args);
    if (!PdfSupported() && test_case.args.find("--pdf") != std::string::npos) {
      // A build without PDF support refuses any --pdf before it looks at the names.
      EXPECT_EQ(run.exit_code, 1) << test_case.args;
      EXPECT_NE(run.err.find(": this build has no PDF support"), std::string::npos)
          << test_case.args << ": " << run.err;
    } else {
      // A clash of names counts as a usage mistake, hence exit code 2 and the usage line.
      EXPECT_EQ(run.exit_code, 2) << test_case.args;
      EXPECT_EQ(run.err, "listovane-preview: " + test_case.error + "\n" + kUsage + "\n")
          << test_case.args;
    }
    // Checked after every case, as the refusal has to come before any output is opened or
    // replaced: the input and the old page keep their content and no new page appears.
    EXPECT_EQ(listovane::testing::Slurp(scratch_ / "in.prn"), "text\r\n") << test_case.args;
    EXPECT_EQ(listovane::testing::Slurp(scratch_ / "old.html"), "old") << test_case.args;
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "new.html")) << test_case.args;
  }
  // Devices may be named twice; a missing input is reported as it is read.
  EXPECT_EQ(Preview("--html /dev/null --pdf /dev/null in.prn").exit_code, PdfSupported() ? 0 : 1);
  // Output and input share a name here too, but there is no file to write over, so the run fails
  // with a read error and exit code 1.
  const RunResult missing = Preview("--html missing.prn missing.prn");
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.err, "listovane-preview: cannot read missing.prn: No such file or directory\n");
}

TEST_F(PreviewBinary, AFontThatIsNotThereOrNotMonospaced) {
  if (!PdfSupported()) GTEST_SKIP() << "this build has no PDF support (no cairo)";
  // fc-list prints nothing when no font matches, so empty output means that the family is not
  // installed.
  if (RunShellCommand("fc-list 'DejaVu Sans Mono' family", scratch_.path()).out.empty()) {
    GTEST_SKIP() << "the DejaVu fonts (fonts-dejavu-core) are not installed";
  }
  const std::string usage = "\n"s + kUsage + "\n";
  // The HTML page needs no font from here, but it is asked for as well to show that a refused font
  // stops the whole run: neither file may exist afterwards.
  const RunResult unknown = Preview("--font 'No Such Family' --html x.html --pdf x.pdf " + kSample);
  EXPECT_EQ(unknown.exit_code, 2);
  EXPECT_TRUE(unknown.err.starts_with("listovane-preview: --font No Such Family: no such font"))
      << unknown.err;
  const RunResult proportional = Preview("--font 'DejaVu Sans' --pdf x.pdf " + kSample);
  EXPECT_EQ(proportional.exit_code, 2);
  EXPECT_TRUE(proportional.err.starts_with(
      "listovane-preview: --font DejaVu Sans: not a monospaced font; the monospaced fonts "
      "installed: "))
      << proportional.err;
  // Both refusals must name a usable font, and DejaVu Sans Mono is known to be installed from the
  // check at the top.
  for (const RunResult& run : {unknown, proportional}) {
    EXPECT_NE(run.err.find("DejaVu Sans Mono"), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with(usage)) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "x.html"));
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "x.pdf"));
  // Found, whatever the letter case, and the generic name of any monospaced face.
  EXPECT_EQ(Preview("--font 'dejavu sans mono' --pdf x.pdf " + kSample).exit_code, 0);
  // monospace is no family's own name but an alias that fontconfig resolves to an installed face.
  EXPECT_EQ(Preview("--font monospace --pdf x.pdf " + kSample).exit_code, 0);

  // Without any font: the default's package, or no monospaced font at all.
  WriteFile(scratch_ / "fonts.conf", "<?xml version=\"1.0\"?><fontconfig></fontconfig>\n");
  // The configuration lists no font directories, so fontconfig finds no fonts for this run,
  // whatever the machine has. The assignment has to stand before the program's name in the shell
  // line, which Preview cannot do.
  const std::string no_fonts = "FONTCONFIG_FILE=" + (scratch_ / "fonts.conf") + " ";
  const RunResult default_missing = RunShellCommand(
      "cd " + scratch_.path().string() + " && " + no_fonts + kBinary + " --pdf y.pdf " + kSample,
      scratch_.path());
  // The user named no font, so its absence is a failure of the installation: exit code 1 and no
  // usage line. With --font Courier below, the option is at fault and the code is 2.
  EXPECT_EQ(default_missing.exit_code, 1);
  EXPECT_EQ(default_missing.err,
            "listovane-preview: cannot write y.pdf: the font DejaVu Sans Mono is not installed "
            "(install the package fonts-dejavu-core)\n");
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "y.pdf"));
  const RunResult none = RunShellCommand("cd " + scratch_.path().string() + " && " + no_fonts +
                                             kBinary + " --font Courier --pdf y.pdf " + kSample,
                                         scratch_.path());
  EXPECT_EQ(none.exit_code, 2);
  EXPECT_EQ(none.err,
            "listovane-preview: --font Courier: no such font; no monospaced font is installed "
            "(install the package fonts-dejavu-core)" +
                usage);
}

}  // namespace
}  // namespace listovane::preview
