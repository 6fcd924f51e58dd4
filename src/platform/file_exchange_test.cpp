// A new file takes an earlier one's name and gives it back: by exchange, or, where the
// file system cannot exchange, with the earlier file kept under a second name; the
// earlier file goes only when the exchange is dropped.
#include "platform/file_exchange.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "scratch_directory.h"

namespace listovane {
namespace {

namespace fs = std::filesystem;

// Runs all eight combinations, each in its own scratch directory. With the exchange allowed but no
// earlier file, RENAME_EXCHANGE finds no OUT and Place goes on to a plain rename; with it refused
// and an earlier file present, the earlier file is kept under a second name.
TEST(FileExchange, ThePlaceIsTakenAndGivenBackOrKeptWithOrWithoutAnExchange) {
  for (const bool can_exchange : {true, false}) {
    for (const bool earlier : {true, false}) {
      for (const bool undo : {true, false}) {
        SCOPED_TRACE(testing::Message() << "exchange " << can_exchange << ", earlier " << earlier
                                        << ", undo " << undo);
        ScratchDirectory dir;
        if (earlier) dir.Write("OUT", "earlier");
        dir.Write(".listovane-new", "new");
        const int directory = ::open(dir.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        FileExchange exchange(can_exchange);
        ASSERT_TRUE(exchange.Place(directory, ".listovane-new", "OUT"));
        EXPECT_EQ(dir.Read("OUT"), "new");
        if (undo) {
          exchange.Undo();
          // The whole list of names is compared, so a temporary or second name left behind fails
          // the test even when OUT itself is right.
          EXPECT_EQ(dir.Names(),
                    earlier ? std::vector<std::string>{"OUT"} : std::vector<std::string>{});
          if (earlier) {
            EXPECT_EQ(dir.Read("OUT"), "earlier");
          }
        } else {
          exchange.Drop();
          EXPECT_EQ(dir.Names(), std::vector<std::string>{"OUT"});
          EXPECT_EQ(dir.Read("OUT"), "new");
          EXPECT_EQ(fs::hard_link_count(dir.path() / "OUT"), 1u);
        }
        ::close(directory);
      }
    }
  }
}

// OUT is a directory here. Where the file system can exchange, the kernel does swap a file with a
// directory, so Place finds the directory under the temporary name and swaps back; with the
// exchange refused, fstatat reports the directory before anything is renamed.
TEST(FileExchange, ANameThatCannotBeTakenChangesNothing) {
  ScratchDirectory dir;
  dir.Write(".listovane-new", "new");
  fs::create_directories(dir.path() / "OUT/inside");
  const int directory = ::open(dir.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  // Both passes use the same directory, so the second also relies on the first having put
  // everything back.
  for (const bool can_exchange : {true, false}) {
    FileExchange exchange(can_exchange);
    EXPECT_FALSE(exchange.Place(directory, ".listovane-new", "OUT")) << can_exchange;
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{".listovane-new", "OUT"}));
    EXPECT_EQ(dir.Read(".listovane-new"), "new");
    EXPECT_TRUE(fs::is_directory(dir.path() / "OUT/inside"));
  }
  ::close(directory);
}

}  // namespace
}  // namespace listovane
