// Output files on the host: replaced whole at commit, untouched when given up, checked
// against the other files of the run when they open, and named in reports by the path
// they were given, never by the temporary name.
#include "platform/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/io_error.h"
#include "scratch_directory.h"

namespace listovane {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const ScratchDirectory& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutputFile, AnEarlierFileStaysUntilTheCommitAndIsThenReplacedWhole) {
  ScratchDirectory dir;
  dir.Write("OUT", "earlier");
  RunFiles files;
  {
    OutputFile out(dir / "OUT", FileRole::kListing, files, /*lazy=*/false);
    out.Write(std::string(200000, 'x'));  // past the buffer: some bytes are on disk
    EXPECT_EQ(dir.Read("OUT"), "earlier");
    EXPECT_EQ(Names(dir).size(), 2u);  // and the temporary file
    out.Finish();
    out.Commit();
  }
  EXPECT_EQ(dir.Read("OUT"), std::string(200000, 'x'));
  EXPECT_EQ(Names(dir), std::vector<std::string>{"OUT"});
}

TEST(OutputFile, AnOutputGivenUpOrNeverCommittedLeavesNothing) {
  for (const bool explicit_abort : {true, false}) {
    ScratchDirectory dir;
    dir.Write("OUT", "earlier");
    RunFiles files;
    {
      OutputFile out(dir / "OUT", FileRole::kCopy, files, /*lazy=*/false);
      out.Write(std::string(200000, 'x'));
      if (explicit_abort) out.Abort();
    }
    EXPECT_EQ(dir.Read("OUT"), "earlier") << explicit_abort;
    EXPECT_EQ(Names(dir), std::vector<std::string>{"OUT"}) << explicit_abort;
  }
}

TEST(OutputFile, ALazyOutputNeverWrittenIsNeverCreated) {
  ScratchDirectory dir;
  RunFiles files;
  {
    OutputFile out(dir / "LPT1", FileRole::kPrinter, files, /*lazy=*/true);
    out.Finish();
    out.Commit();
  }
  EXPECT_EQ(Names(dir), std::vector<std::string>{});
}

TEST(OutputFile, AFailedRenameIsAFailedWriteOfTheFileAndLeavesNoTemporaryFile) {
  ScratchDirectory dir;
  RunFiles files;
  OutputFile out(dir / "OUT", FileRole::kListing, files, /*lazy=*/false);
  out.Write("bytes");
  out.Finish();
  // A directory with an entry takes the file's place before the rename.
  fs::create_directories(dir.path() / "OUT/inside");
  try {
    out.Commit();
    FAIL() << "no error";
  } catch (const IoError& error) {
    EXPECT_EQ(error.what_failed(), "cannot write");
    EXPECT_EQ(error.path(), dir / "OUT");
  }
  EXPECT_EQ(Names(dir), std::vector<std::string>{"OUT"});
}

TEST(OutputFile, WriteErrorsNameTheFileNotTheTemporaryName) {
  ScratchDirectory dir;
  fs::create_symlink("/dev/full", dir / "FULL");
  RunFiles files;
  OutputFile out(dir / "FULL", FileRole::kPrinter, files, /*lazy=*/true);
  try {
    out.Write(std::string(100000, 'x'));
    out.Finish();
    FAIL() << "no error";
  } catch (const IoError& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot write " + (dir / "FULL") + ": No space left on device");
  }
  EXPECT_TRUE(fs::is_symlink(dir.path() / "FULL"));
}

TEST(OutputFile, TheRunsFilesAreToldApartByInodeOrByTheirResolvedPath) {
  ScratchDirectory dir;
  dir.Write("SRC", "source");
  fs::create_hard_link(dir.path() / "SRC", dir.path() / "HARD");
  fs::create_symlink("SRC", dir / "SOFT");
  fs::create_symlink("LATER", dir / "TO-LATER");
  struct Case {
    std::string first;  // an output recorded first
    std::string second;
    bool same;
  };
  const Case cases[] = {
      {dir / "SRC", dir / "HARD", true},
      {dir / "SRC", dir / "SOFT", true},
      {dir / "SRC", dir / "./SRC", true},
      {dir / "LATER", dir / "TO-LATER", true},  // neither there yet
      {dir / "LATER", dir / "../" + dir.path().filename().string() + "/LATER", true},
      {dir / "SRC", dir / "LATER", false},
      {dir / "LATER", dir / "OTHER", false},
  };
  for (const Case& c : cases) {
    RunFiles files;
    files.AddOutput(FileRole::kCopy, c.first, IdentityOf(c.first));
    if (c.same) {
      EXPECT_THROW(files.AddOutput(FileRole::kPrinter, c.second, IdentityOf(c.second)), IoError)
          << c.first << " " << c.second;
    } else {
      EXPECT_NO_THROW(files.AddOutput(FileRole::kPrinter, c.second, IdentityOf(c.second)))
          << c.first << " " << c.second;
    }
  }
}

}  // namespace
}  // namespace listovane
