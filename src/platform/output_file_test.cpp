// Output files on the host: replaced whole at commit, untouched when given up, checked
// against the other files of the run when they open, and named in reports by the path
// they were given, never by the temporary name.
#include "platform/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <vector>

#include "platform/io_error.h"
#include "platform/line_buffer.h"
#include "scratch_directory.h"

namespace listovane {
namespace {

namespace fs = std::filesystem;

// The link in /proc of a file that this process has open, unnamed, in `dir`.
fs::path OpenUnnamedFileIn(const ScratchDirectory& dir) {
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = fs::read_symlink(entry.path(), error).string();
    if (target.starts_with(dir.path().string() + "/#")) return entry.path();
  }
  return {};
}

TEST(OutputFile, AnEarlierFileStaysUntilTheCommitAndIsThenReplacedWhole) {
  ScratchDirectory dir;
  dir.Write("OUT", "earlier");
  RunFiles files;
  {
    OutputFile out(dir / "OUT", FileRole::kListing, files, /*lazy=*/false);
    out.Write(std::string(200000, 'x'));  // past the buffer: some bytes are on disk
    EXPECT_EQ(dir.Read("OUT"), "earlier");
    // The new file has no name yet: a run killed now leaves nothing behind.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"OUT"});
    out.Finish();
    out.Commit();
  }
  EXPECT_EQ(dir.Read("OUT"), std::string(200000, 'x'));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"OUT"});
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
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"OUT"}) << explicit_abort;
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
  EXPECT_EQ(dir.Names(), std::vector<std::string>{});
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
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"OUT"});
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

// Pieces of every size about the buffer's: smaller, as large, one more, several times
// as large, empty; and small ones after them that fill the buffer to each edge. Every
// other piece ends with a line end.
std::vector<std::string> PiecesAboutTheBuffer(unsigned seed) {
  constexpr size_t kBuffer = OutputFile::kBufferSize;
  std::mt19937 random(seed);
  std::uniform_int_distribution<size_t> small(0, 3000);
  std::vector<size_t> sizes = {kBuffer - 1, 1,           kBuffer, kBuffer + 1, 2, kBuffer - 2,
                               3,           3 * kBuffer, 0};
  for (int i = 0; i < 200; ++i) sizes.push_back(small(random));
  std::vector<std::string> pieces;
  for (const size_t size : sizes) {
    std::string piece(size, static_cast<char>('a' + pieces.size() % 26));
    if (pieces.size() % 2 == 1 && size >= 2) piece.replace(size - 2, 2, "\r\n");
    pieces.push_back(piece);
  }
  return pieces;
}

// Through Write alone, or through the helpers that put bytes straight in the buffer.
enum class Route { kWrite, kHelpers };

void WritePiece(Route route, const std::string& piece, TextSink& out) {
  const std::string_view bytes = piece;
  if (route == Route::kWrite) {
    out.Write(bytes);
  } else if (bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n") {
    out.WriteLine(bytes.substr(0, bytes.size() - 2));
  } else {
    out.Append(bytes);
  }
}

TEST(OutputFile, PiecesOfEverySizeReachTheFileWholeAndInOrderThroughEitherRoute) {
  const std::vector<std::string> pieces = PiecesAboutTheBuffer(1);
  std::string expected;
  for (const std::string& piece : pieces) expected += piece;
  for (const Route route : {Route::kWrite, Route::kHelpers}) {
    ScratchDirectory dir;
    RunFiles files;
    {
      OutputFile out(dir / "OUT", FileRole::kCopy, files, /*lazy=*/true);
      for (const std::string& piece : pieces) WritePiece(route, piece, out);
      out.Finish();
      out.Commit();
    }
    // Compared as a whole: a difference in 200,000 bytes is not printed.
    EXPECT_TRUE(dir.Read("OUT") == expected) << "route " << static_cast<int>(route);
  }
}

// The buffer goes out only when full, split pieces and all: the file grows by whole
// buffers, so every write lands at an offset that is a multiple of the buffer's size.
TEST(OutputFile, TheFileGrowsByWholeBuffersThroughEitherRoute) {
  const std::vector<std::string> pieces = PiecesAboutTheBuffer(3);
  for (const Route route : {Route::kWrite, Route::kHelpers}) {
    ScratchDirectory dir;
    RunFiles files;
    OutputFile out(dir / "OUT", FileRole::kListing, files, /*lazy=*/false);
    const fs::path written = OpenUnnamedFileIn(dir);
    ASSERT_FALSE(written.empty());
    size_t total = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
      WritePiece(route, pieces[i], out);
      total += pieces[i].size();
      ASSERT_EQ(fs::file_size(written), total / OutputFile::kBufferSize * OutputFile::kBufferSize)
          << "after piece " << i << ", route " << static_cast<int>(route);
    }
    out.Finish();
    EXPECT_EQ(fs::file_size(written), total);
  }
}

// An empty piece may come with no bytes behind it at all (an empty code, an empty part
// of a line): every way of writing takes it as nothing, before and after other bytes.
TEST(OutputFile, EmptyPiecesWithoutBytesBehindThemWriteNothing) {
  const std::string_view none;  // its data pointer is null
  ScratchDirectory dir;
  RunFiles files;
  {
    OutputFile out(dir / "OUT", FileRole::kListing, files, /*lazy=*/true);
    out.Write(none);
    out.Append(none);
    out.WriteLine(none);
    out.Write("A");
    out.Write(none);
    out.Append(none);
    out.WriteLine(none);
    {
      LineBuffer line(out);
      line.Append(none);
      line.Append("B");
      line.EndLine();
      line.WriteTo(out);
    }
    out.Finish();
    out.Commit();
  }
  EXPECT_EQ(dir.Read("OUT"), "\r\nA\r\nB\r\n");
}

// A full buffer is written out when it fills, so a device that takes nothing fails at
// the piece that fills the first buffer, whichever way the pieces come.
TEST(OutputFile, AFailedWriteSurfacesAtThePieceThatFillsTheBufferThroughEitherRoute) {
  const std::vector<std::string> pieces = PiecesAboutTheBuffer(2);
  for (const size_t first : {0, 1, 2, 3, 6, 9}) {
    // The first piece whose bytes, with those before it, make a full buffer.
    size_t filling = first;
    for (size_t total = 0; filling < pieces.size(); ++filling) {
      total += pieces[filling].size();
      if (total >= OutputFile::kBufferSize) break;
    }
    for (const Route route : {Route::kWrite, Route::kHelpers}) {
      ScratchDirectory dir;
      fs::create_symlink("/dev/full", dir / "FULL");
      RunFiles files;
      OutputFile out(dir / "FULL", FileRole::kListing, files, /*lazy=*/true);
      size_t failed = pieces.size();
      std::string error;
      for (size_t i = first; i < pieces.size() && failed == pieces.size(); ++i) {
        try {
          WritePiece(route, pieces[i], out);
        } catch (const IoError& e) {
          failed = i;
          error = e.what();
        }
      }
      EXPECT_EQ(failed, filling) << "from piece " << first << ", route " << static_cast<int>(route);
      EXPECT_EQ(error, "cannot write " + (dir / "FULL") + ": No space left on device");
    }
  }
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
  for (const Case& test_case : cases) {
    RunFiles files;
    files.AddOutput(FileRole::kCopy, test_case.first, IdentityOf(test_case.first));
    if (test_case.same) {
      EXPECT_THROW(
          files.AddOutput(FileRole::kPrinter, test_case.second, IdentityOf(test_case.second)),
          IoError)
          << test_case.first << " " << test_case.second;
    } else {
      EXPECT_NO_THROW(
          files.AddOutput(FileRole::kPrinter, test_case.second, IdentityOf(test_case.second)))
          << test_case.first << " " << test_case.second;
    }
  }
}

// /dev/fd/N names a descriptor the program was started with, written through at the
// commit; one that the run opened itself (close-on-exec, as all of its own are) is not
// one of them.
TEST(OutputFile, OnlyADescriptorThatWasInheritedIsWrittenThrough) {
  ScratchDirectory dir;
  dir.Write("LOG", "earlier\n");
  const int own = ::open((dir / "LOG").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  const int inherited = ::fcntl(own, F_DUPFD, 3);  // not close-on-exec
  RunFiles files;
  const std::string own_name = "/dev/fd/" + std::to_string(own);
  try {
    OutputFile out(own_name, FileRole::kPrinter, files, /*lazy=*/false);
    FAIL() << "no error";
  } catch (const IoError& error) {
    EXPECT_EQ(std::string(error.what()), "cannot create " + own_name + ": Bad file descriptor");
  }
  {
    OutputFile out("/proc/self/fd/" + std::to_string(inherited), FileRole::kPrinter, files,
                   /*lazy=*/false);
    out.Write("stream\n");
    out.Finish();
    EXPECT_EQ(dir.Read("LOG"), "earlier\n");  // nothing before the commit
    out.Commit();
  }
  EXPECT_EQ(dir.Read("LOG"), "earlier\nstream\n");
  ::close(own);
  ::close(inherited);
}

}  // namespace
}  // namespace listovane
