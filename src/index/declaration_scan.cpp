// Finds procedure and function headings by their upper-case keywords and numbers them.
// The keyword is matched without a whole-word test, so a comment or string that names
// a PROCEDURE in capitals is recorded too, as the listing has always done.
#include "index/declaration_scan.h"

#include <string_view>

#include "text/identifiers.h"

namespace listovane {

namespace {

constexpr std::string_view kProcedureKeyword = "PROCEDURE";
constexpr std::string_view kFunctionKeyword = "FUNCTION";

int16_t& NumberSlot(RoutineNumberTable& numbers, int index) {
  return numbers[static_cast<size_t>(index - 1)];
}

void Record(Name60& routine_name, const Name60& name, int16_t signed_length, uint8_t& next_routine,
            RoutineNumberTable& routine_numbers) {
  routine_name = name;
  NumberSlot(routine_numbers, next_routine) = signed_length;
  ++next_routine;
}

}  // namespace

void RecordDeclaration(const SourceLine& line, Name60& routine_name, uint8_t& next_routine,
                       RoutineNumberTable& routine_numbers) {
  // A line holding both keywords is a procedure: "FUNCTION" is not looked at then.
  const int p = line.Find(kProcedureKeyword);
  if (p > 0) {
    const Name60 name = ExtractRoutineName(p + static_cast<int>(kProcedureKeyword.size()), line);
    Record(routine_name, name, static_cast<int16_t>(name.length()), next_routine, routine_numbers);
    return;
  }

  const int q = line.Find(kFunctionKeyword);
  if (q == 0) return;
  // The declared text runs up to the first colon of the whole line, which for a heading
  // with parameters is the colon inside the list; the name is then cut at the "(".
  const int after = q + static_cast<int>(kFunctionKeyword.size());
  const int k = line.Find(":");
  const int count = k - after;
  Name60 stretch;  // at most 60 characters of it
  if (count > 0) stretch = line.Sub(after, count);
  const Name60 name = ExtractRoutineName(1, stretch);
  Record(routine_name, name, static_cast<int16_t>(-name.length()), next_routine, routine_numbers);
}

void NumberRoutines(uint8_t next_routine, RoutineNumberTable& routine_numbers) {
  // Entries already numbered keep the sign of their lengths, so counting earlier
  // positive or negative entries counts earlier procedures or functions. An empty name
  // (length 0) is numbered as a function.
  for (int i = 1; i < next_routine; ++i) {
    int earlier = 0;
    const bool procedure = NumberSlot(routine_numbers, i) > 0;
    for (int j = 1; j < i; ++j) {
      const int16_t n = NumberSlot(routine_numbers, j);
      if (procedure ? n > 0 : n < 0) ++earlier;
    }
    NumberSlot(routine_numbers, i) = static_cast<int16_t>(procedure ? 1 + earlier : -(1 + earlier));
  }
}

}  // namespace listovane
