// The host file system's sources: a file time the heading cannot show.
#include "platform/host_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <filesystem>
#include <fstream>

#include "scratch_directory.h"

namespace listovane {
namespace {

namespace fs = std::filesystem;

TEST(HostFileSystem, AFileTimeOutsideTheYears1To9999IsNoTimeAtAll) {
  // tmpfs keeps 64-bit times; a file system that cannot hold the time skips the test.
  ScratchDirectory dir;
  const std::string shm = "/dev/shm/listovane-" + dir.path().filename().string();
  std::ofstream(shm) << "PROGRAM X;";
  const timeval far[2] = {{67768036191676799, 0}, {67768036191676799, 0}};
  struct stat st;
  const bool held = ::utimes(shm.c_str(), far) == 0 && ::stat(shm.c_str(), &st) == 0 &&
                    st.st_mtime == 67768036191676799;
  if (held) {
    RunFiles run_files;
    HostFileSystem files({}, run_files);
    const auto source = files.OpenRead(shm, FileRole::kSource);
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->Modified().has_value());
  }
  fs::remove(shm);
  if (!held) GTEST_SKIP() << "/dev/shm cannot hold the time";
}

}  // namespace
}  // namespace listovane
