// Following the links that name an output, and the device trees written in place.
#include "platform/host_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/io_error.h"
#include "scratch_directory.h"

namespace listovane {
namespace {

namespace fs = std::filesystem;

TEST(HostPaths, LinksAreFollowedToTheFileTheyName) {
  ScratchDirectory dir;
  fs::create_directory(dir.path() / "sub");
  dir.Write("sub/real", "x");
  fs::create_symlink("sub/real", dir / "relative");  // taken from the link's directory
  // This takes two hops: the absolute target replaces the whole name, then "relative" is resolved
  // from its own directory.
  fs::create_symlink(dir / "relative", dir / "absolute");
  // The target is joined to "sub" as text, which is why the expected name keeps its "..":
  // "sub/../sub/real".
  fs::create_symlink("../sub/real", dir / "sub/up");
  fs::create_symlink("missing", dir / "dangling");
  struct Case {
    std::string path;
    std::string file;
  };
  // The last two cases stop where the link cannot be read: a dangling link gives its missing
  // target, and an absent name gives itself.
  const Case cases[] = {
      {dir / "sub/real", dir / "sub/real"}, {dir / "relative", dir / "sub/real"},
      {dir / "absolute", dir / "sub/real"}, {dir / "sub/up", dir / "sub/../sub/real"},
      {dir / "dangling", dir / "missing"},  {dir / "not-there", dir / "not-there"},
  };
  for (const Case& test_case : cases)
    EXPECT_EQ(FollowLinks(test_case.path), test_case.file) << test_case.path;
}

TEST(HostPaths, ALoopOfLinksIsAFailureNamingThePath) {
  ScratchDirectory dir;
  fs::create_symlink("b", dir / "a");
  fs::create_symlink("a", dir / "b");
  try {
    // Each link names the other, so no read ever reaches a file and the hop limit ends the walk.
    FollowLinks(dir / "a");
    FAIL() << "no error";
  } catch (const IoError& error) {
    // The message carries the path that was passed in, not the link reached when the hops ran out.
    EXPECT_EQ(std::string(error.what()),
              "cannot create " + (dir / "a") + ": Too many levels of symbolic links");
  }
}

TEST(HostPaths, DeviceTreesAreTheirTopDirectoriesAndAllBelow) {
  struct Case {
    const char* path;
    bool under;
  };
  // The first component must match whole, so "/procs" is out, and it is judged after ".." is
  // applied.
  const Case cases[] = {
      {"/dev/null", true},       {"/dev", true},
      {"/proc/self/fd/1", true}, {"//dev//usb/lp0", true},
      {"/./dev/null", true},     {"/tmp/../dev/null", true},
      {"/device/x", false},      {"/tmp/dev/null", false},
      {"/procs", false},         {"/", false},
  };
  for (const Case& test_case : cases)
    EXPECT_EQ(UnderDeviceTree(test_case.path), test_case.under) << test_case.path;
}

}  // namespace
}  // namespace listovane
