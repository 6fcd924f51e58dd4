// Temporary files that a killed run left behind. A run holds an flock on each of its
// named temporary files for as long as it has them open, so one that nobody holds, that
// belongs to this user and that has not changed for a minute is a leftover, and the next
// run that writes into its directory removes it.
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace listovane {

// How long a temporary file stays unchanged before another run takes it for a leftover.
inline constexpr int kStaleSeconds = 60;

// Removes the leftovers in the directory open as `directory_fd`, as they are at `now`,
// calling `removed` with the name of each one removed. Nothing that cannot be read or
// locked at once is touched.
void RemoveStaleTemporaries(int directory_fd, time_t now,
                            const std::function<void(const std::string&)>& removed);

}  // namespace listovane
