// A new file takes the name of an earlier one while the earlier file is kept under
// another name, so that the step can be undone until every output of the run has taken
// its place, and the earlier files go only after that.
#pragma once

#include <string>

namespace listovane {

class FileExchange {
 public:
  // Without `can_exchange`, the exchange is not tried, as on a file system that has none.
  explicit FileExchange(bool can_exchange = true) : can_exchange_(can_exchange) {}

  // Gives the file named `temporary` in the directory open as `directory_fd` (which
  // outlives this) the name `target` there. An earlier file of that name is kept:
  // exchanged with the new one (RENAME_EXCHANGE) so that it holds the temporary name,
  // or, where the file system cannot exchange, under a hard link of a fresh name (moved
  // there when no link can be made). Returns false and sets errno when the new file
  // cannot take the name, and then nothing has changed.
  bool Place(int directory_fd, const std::string& temporary, const std::string& target);
  // Gives the name back to the earlier file (or removes the new file when there was
  // none), and removes the new file. Never fails in a way it could mend.
  void Undo() noexcept;
  // Removes the earlier file that was kept: every output has its place.
  void Drop() noexcept;

 private:
  int directory_fd_ = -1;
  std::string target_;
  std::string aside_;  // the name that holds the earlier file; empty when there was none
  bool can_exchange_;
  bool exchanged_ = false;  // the earlier file holds the temporary name by an exchange
  bool placed_ = false;
};

}  // namespace listovane
