// The years a heading can show: instants and SOURCE_DATE_EPOCH texts at and beyond the
// bounds 1 and 9999, where a 32-bit year sum would overflow.
#include "platform/calendar.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <limits>
#include <optional>

namespace listovane {
namespace {

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override { InZone("UTC"); }
  static void InZone(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
};

bool operator==(const DateTime& left, const DateTime& right) {
  return left.year == right.year && left.month == right.month && left.day == right.day &&
         left.hour == right.hour && left.minute == right.minute;
}

TEST_F(CalendarTest, InstantsOutsideTheYears1To9999HaveNoDate) {
  struct Case {
    int64_t seconds;
    std::optional<DateTime> shown;
  };
  const Case cases[] = {
      {0, DateTime{1970, 1, 1, 0, 0}},
      {605264700, DateTime{1989, 3, 7, 9, 5}},
      {253402300799, DateTime{9999, 12, 31, 23, 59}},  // the last second shown
      {253402300800, std::nullopt},                    // 10000-01-01
      {-62135596800, DateTime{1, 1, 1, 0, 0}},         // the first second shown
      {-62135596801, std::nullopt},                    // the year 0
      {67768036191676799, std::nullopt},               // the year 2147485547: tm_year is INT_MAX
      {std::numeric_limits<int64_t>::max(), std::nullopt},
      {std::numeric_limits<int64_t>::min(), std::nullopt},
  };
  for (const Case& test_case : cases) {
    const std::optional<DateTime> shown = LocalDateTime(test_case.seconds);
    EXPECT_EQ(shown.has_value(), test_case.shown.has_value()) << test_case.seconds;
    if (shown && test_case.shown) {
      EXPECT_TRUE(*shown == *test_case.shown) << test_case.seconds;
    }
  }
}

TEST_F(CalendarTest, TheYearBoundIsTheLocalYear) {
  // 9999-12-31 23:00 UTC is already the year 10000 two hours east of Greenwich.
  InZone("UTC-2");
  EXPECT_FALSE(LocalDateTime(253402297200).has_value());
  InZone("UTC+2");
  EXPECT_TRUE(LocalDateTime(253402297200).has_value());
}

TEST_F(CalendarTest, SourceDateEpochIsDecimalDigitsOfAShownInstant) {
  struct Case {
    const char* text;
    std::optional<int64_t> epoch;
  };
  const Case cases[] = {
      {"605264700", 605264700},
      {"0", 0},
      {"0000000000000000000000605264700", 605264700},  // leading zeros are digits
      {"253402300799", 253402300799},
      {"253402300800", std::nullopt},
      {"67768036191676799", std::nullopt},
      {"99999999999999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"+1", std::nullopt},
      {"-1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"12abc", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const Case& test_case : cases)
    EXPECT_EQ(SourceDateEpoch(test_case.text), test_case.epoch) << test_case.text;
}

}  // namespace
}  // namespace listovane
