// Instants turned into the local date and time the heading shows, within the years a
// four-digit year field holds, and the SOURCE_DATE_EPOCH setting read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/clock.h"

namespace listovane {

constexpr int64_t kFirstYear = 1;
constexpr int64_t kLastYear = 9999;

// The local date and time (TZ applies) of `seconds` since 1970-01-01 00:00 UTC; empty
// when its year lies outside 1 to 9999 or the host calendar cannot show it.
std::optional<DateTime> LocalDateTime(int64_t seconds);

// The instant a SOURCE_DATE_EPOCH text names: decimal digits only (no sign, no blanks),
// whose local year is at most 9999. Empty for any other text.
std::optional<int64_t> SourceDateEpoch(std::string_view text);

}  // namespace listovane
