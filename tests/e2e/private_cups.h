// A CUPS daemon of the test's own: configuration, spool and logs in a directory of the
// test, reached only through a Unix socket there, with raw queues whose device copies
// each job into a file. It is stopped when the object goes, whatever the test did.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace listovane::testing {

struct ToolRun {
  int exit_code = -1;  // -1: did not end in time, or did not start
  std::string output;  // standard output and error together
};

class PrivateCups {
 public:
  // Sets up `dir` (created) and starts cupsd there; see why_not() when it did not.
  explicit PrivateCups(std::filesystem::path dir);
  ~PrivateCups();
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  bool running() const { return pid_ > 0; }
  // Why the daemon is not running: CUPS missing, or what its log says.
  const std::string& why_not() const { return why_not_; }
  // The value for CUPS_SERVER.
  std::string socket() const { return (dir_ / "cups.sock").string(); }

  // Adds an enabled raw queue whose device writes each job to `device_file`.
  ToolRun AddRawQueue(const std::string& queue, const std::filesystem::path& device_file) const;
  // Runs a CUPS tool (lpadmin, lpstat, lp) against this daemon, for at most `limit`.
  ToolRun Tool(const std::vector<std::string>& arguments,
               std::chrono::seconds limit = std::chrono::seconds(30)) const;
  // Waits until no job is pending or printing; false when that took longer than `limit`.
  bool WaitUntilIdle(std::chrono::seconds limit) const;
  // The ids of the jobs that have ended (completed, cancelled or aborted).
  std::vector<std::string> EndedJobs() const;
  std::string Log() const;

 private:
  void WriteConfiguration() const;
  bool Start();

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  std::string why_not_;
};

}  // namespace listovane::testing
