// The PDF module (listovane-pdf.so), which listovane loads only for --pdf: the program
// links none of the PDF libraries, finds the module relative to itself (beside it, else
// where an installation puts it), and without a module it refuses --pdf with the
// module's path and the reason, and does everything else as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "child_process.h"
#include "e2e/binary_run.h"
#include "e2e/file_state.h"

namespace listovane::testing {
namespace {

namespace fs = std::filesystem;

// The program copied to `relative` below the run's directory, alone there.
std::string CopyProgram(const BinaryRun& run, const std::string& relative) {
  const fs::path copy = run.dir() / relative;
  fs::create_directories(copy.parent_path());
  fs::copy_file(LISTOVANE_BINARY, copy);
  return copy.string();
}

// The run's directory as the program sees its own path: with every link resolved.
fs::path RealDir(const BinaryRun& run) { return fs::canonical(run.dir()); }

TEST(PdfModule, TheProgramLinksNoneOfThePdfLibraries) {
  const RunResult ldd = RunShellCommand(std::string("ldd ") + LISTOVANE_BINARY, "/");
  ASSERT_EQ(ldd.exit_code, 0) << ldd.err;
  for (const char* library : {"libcairo", "libfontconfig", "libfreetype", "libpng", "libX"}) {
    EXPECT_EQ(ldd.out.find(library), std::string::npos) << library << " in\n" << ldd.out;
  }
}

// Where no module is, --pdf names the place an installation puts it and changes nothing;
// the DOS and the Linux command lines list as before.
TEST(PdfModule, WithoutTheModuleOnlyThePdfIsRefused) {
  BinaryRun run;
  const std::string program = CopyProgram(run, "bin/listovane");
  run.AddFixture("examples/CALC.PAS", "CALC.PAS");
  SetFileTime(run.dir() / "CALC.PAS", kExpectedFileTime);
  const std::string module =
      (RealDir(run) / "bin" / LISTOVANE_PDF_MODULE_FROM_PROGRAM / "listovane-pdf.so")
          .lexically_normal()
          .string();
  const std::string reason = "cannot load the PDF module " + module +
                             ": cannot open shared object file: " + "No such file or directory\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  for (const Case& test_case : std::vector<Case>{
           {{"--pdf=x.pdf", "CALC.PAS"}, "listovane: cannot write x.pdf: " + reason},
           {{"--pdf=-", "-c3", "CALC.PAS"}, "listovane: cannot write standard output: " + reason},
       }) {
    const auto state = DirectoryState(run.dir());
    const RunResult result = run.RunProgram(program, test_case.arguments);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, test_case.err);
    EXPECT_EQ(DirectoryState(run.dir()), state) << "a refused run left files";
  }

  const RunResult dos = run.RunProgram(program, {"/CALC", "/-1", "/3", "/0"});
  EXPECT_EQ(dos.exit_code, 0) << dos.err;
  EXPECT_BYTES(dos.out, Expected("calc-listing-1", "console"));
  EXPECT_BYTES(run.Read("CALC.txt"), Expected("calc-listing-1", "CALC.txt"));
  EXPECT_BYTES(run.Read("CALC.pxs"), Expected("calc-listing-1", "CALC.pxs"));

  fs::create_directory(run.dir() / "out");
  const RunResult linux_run = run.RunProgram(program, {"--quiet", "-c3", "-o", "out", "CALC.PAS"});
  EXPECT_EQ(linux_run.exit_code, 0) << linux_run.err;
  EXPECT_EQ(linux_run.out, "");
  EXPECT_BYTES(run.Read("LPT1"), Expected("calc-printer-1", "LPT1"));
  EXPECT_BYTES(run.Read("out/CALC.pxs"), Expected("calc-listing-1", "CALC.pxs"));
}

// A module beside the program is the one loaded, even where an installed one would be
// found; one that cannot be loaded is named with dlopen's reason.
TEST(PdfModule, TheModuleBesideTheProgramComesFirst) {
  BinaryRun run;
  const std::string program = CopyProgram(run, "bin/listovane");
  run.AddFixture("examples/CALC.PAS", "CALC.PAS");
  const fs::path installed =
      (run.dir() / "bin" / LISTOVANE_PDF_MODULE_FROM_PROGRAM / "listovane-pdf.so")
          .lexically_normal();
  fs::create_directories(installed.parent_path());
  fs::copy_file(LISTOVANE_PDF_MODULE, installed);
  run.Write("bin/listovane-pdf.so", "");
  const RunResult broken = run.RunProgram(program, {"--pdf=x.pdf", "CALC.PAS"});
  EXPECT_EQ(broken.exit_code, 1);
  EXPECT_EQ(broken.err, "listovane: cannot write x.pdf: cannot load the PDF module " +
                            (RealDir(run) / "bin/listovane-pdf.so").string() +
                            ": file too short\n");
  EXPECT_FALSE(run.Exists("x.pdf"));

  // The installed place, once nothing is beside the program: the same PDF as the
  // program of the build tree writes.
  fs::remove(run.dir() / "bin/listovane-pdf.so");
  const RunResult installed_run = run.RunProgram(program, {"--pdf=-", "-q", "CALC.PAS"});
  EXPECT_EQ(installed_run.exit_code, 0) << installed_run.err;
  const RunResult built = run.Run({"--pdf=-", "-q", "CALC.PAS"});
  ASSERT_EQ(built.exit_code, 0) << built.err;
  EXPECT_EQ(built.out.substr(0, 5), "%PDF-");
  EXPECT_TRUE(installed_run.out == built.out) << "the installed module's PDF differs";
}

// What ends a PDF reaches the program from either side of the module: a writer of the
// bytes that fails (the device is full), and the module's own error (no font at all).
TEST(PdfModule, APdfThatCannotBeWrittenIsReportedAndNotLeft) {
  BinaryRun run;
  run.AddFixture("examples/CALC.PAS", "CALC.PAS");
  run.Write("fonts.conf", "<?xml version=\"1.0\"?><fontconfig></fontconfig>\n");
  const RunResult full = run.Run({"--pdf=/dev/full", "-q", "CALC.PAS"});
  EXPECT_EQ(full.exit_code, 1);
  EXPECT_EQ(full.err, "listovane: cannot write /dev/full: No space left on device\n");
  BinaryRun no_fonts;
  no_fonts.AddFixture("examples/CALC.PAS", "CALC.PAS");
  no_fonts.SetEnv("FONTCONFIG_FILE", (run.dir() / "fonts.conf").string());
  const RunResult fontless = no_fonts.Run({"--pdf=x.pdf", "-q", "CALC.PAS"});
  EXPECT_EQ(fontless.exit_code, 1);
  EXPECT_EQ(fontless.err, "listovane: cannot write x.pdf: no font for DejaVu Sans Mono\n");
  EXPECT_FALSE(no_fonts.Exists("x.pdf"));
}

}  // namespace
}  // namespace listovane::testing
