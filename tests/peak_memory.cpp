// peak_memory FILE PROGRAM [ARGUMENT...]: runs PROGRAM and writes its peak resident
// memory in kilobytes (getrusage's ru_maxrss, through wait4) to FILE, then ends with
// its exit code (128 + the signal's number when a signal ended it).
//
// The tests measure a program through this small launcher, built without sanitizers:
// a process keeps the peak of the memory it had before exec, so a program forked
// straight from a large test binary would be counted with the test binary's memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: peak_memory FILE PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execv(argv[2], argv + 2);
    std::perror(argv[2]);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return 126;
  if (std::FILE* out = std::fopen(argv[1], "w")) {
    std::fprintf(out, "%ld\n", usage.ru_maxrss);
    std::fclose(out);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
