#include "platform/calendar.h"

#include <ctime>

namespace listovane {

namespace {

// Far beyond the year 9999 in any time zone; more digits cannot give a year we show,
// and stopping here keeps the sum from overflowing.
constexpr int64_t kEpochCap = 1'000'000'000'000'000;

}  // namespace

std::optional<DateTime> LocalDateTime(int64_t seconds) {
  const time_t instant = static_cast<time_t>(seconds);
  if (static_cast<int64_t>(instant) != seconds) return std::nullopt;
  std::tm local{};
  if (!::localtime_r(&instant, &local)) return std::nullopt;
  // tm_year counts from 1900 and may be near INT_MAX: the sum is taken in 64 bits.
  const int64_t year = static_cast<int64_t>(local.tm_year) + 1900;
  if (year < kFirstYear || year > kLastYear) return std::nullopt;
  return DateTime{static_cast<int>(year), local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min};
}

std::optional<int64_t> SourceDateEpoch(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    if (value < kEpochCap) value = value * 10 + (digit - '0');
  }
  if (value >= kEpochCap || !LocalDateTime(value)) return std::nullopt;
  return value;
}

}  // namespace listovane
