// Records procedure and function headings by their upper-case keywords and numbers them.
// The keyword is matched without a whole-word test, so a comment or string that names
// a PROCEDURE in capitals is recorded too, as the listing has always done.
#include <string_view>

#include "index/routine_index.h"
#include "text/identifiers.h"

namespace listovane {

namespace {

constexpr std::string_view kProcedureKeyword = "PROCEDURE";
constexpr std::string_view kFunctionKeyword = "FUNCTION";

}  // namespace

void RoutineIndex::RecordDeclaration(const SourceLine& line) {
  // A line holding both keywords is a procedure: "FUNCTION" is not looked at then.
  const int procedure_at = line.Find(kProcedureKeyword);
  if (procedure_at > 0) {
    Record(ExtractRoutineName(procedure_at + static_cast<int>(kProcedureKeyword.size()), line),
           RoutineKind::kProcedure);
    return;
  }

  const int function_at = line.Find(kFunctionKeyword);
  if (function_at == 0) return;
  // The declared text runs up to the first colon of the whole line, which for a heading
  // with parameters is the colon inside the list; the name is then cut at the "(".
  const int after = function_at + static_cast<int>(kFunctionKeyword.size());
  const int colon = line.Find(":");
  const int count = colon - after;
  Name60 stretch;  // at most 60 characters of it
  if (count > 0) stretch = line.Sub(after, count);
  Record(ExtractRoutineName(1, stretch), RoutineKind::kFunction);
}

void RoutineIndex::Record(const Name60& name, RoutineKind kind) {
  const auto slot = static_cast<size_t>(count_);
  names_[slot] = name;
  const auto length = static_cast<int16_t>(name.length());
  signed_lengths_[slot] = kind == RoutineKind::kProcedure ? length : static_cast<int16_t>(-length);
  ++count_;
}

void RoutineIndex::NumberRoutines() {
  // Entries already numbered keep the sign of their lengths, so counting earlier
  // positive or negative entries counts earlier procedures or functions. An empty name
  // (length 0) is numbered as a function.
  for (size_t i = 0; i < static_cast<size_t>(count_); ++i) {
    int earlier = 0;
    const bool procedure = signed_lengths_[i] > 0;
    for (size_t j = 0; j < i; ++j) {
      if (procedure ? numbers_[j] > 0 : numbers_[j] < 0) ++earlier;
    }
    numbers_[i] = static_cast<int16_t>(procedure ? 1 + earlier : -(1 + earlier));
  }
  name_index_.Build(names_);
}

}  // namespace listovane
