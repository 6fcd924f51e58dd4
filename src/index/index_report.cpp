// The index report: one line per recorded routine, procedures counted in a narrow
// column and functions in a wide one, so each kind reads down its own column.
#include <charconv>
#include <string_view>

#include "index/routine_index.h"
#include "text/control_bytes.h"

namespace listovane {

namespace {

constexpr std::string_view kReportTitle =
    " These are the procedures/functions detected in program ";
constexpr std::string_view kIndexHeader = "Indx#";
constexpr std::string_view kProceduresHeader = "Procedures";
constexpr int kProceduresHeaderWidth = 15;
constexpr std::string_view kFunctionsHeader = "Functions";
constexpr int kFunctionsHeaderWidth = 30;
constexpr int kIndexWidth = 3;
constexpr std::string_view kProcedureGap = "  ";
constexpr int kProcedureNumberWidth = 3;
constexpr int kFunctionNumberWidth = 30;
constexpr std::string_view kNameSeparator = "- ";

// Writes `value` in decimal, right-aligned in a field of `width` characters.
void WriteNumber(TextSink& out, int value, int width) {
  char digits[12];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.WriteRight(std::string_view(digits, static_cast<size_t>(result.ptr - digits)), width);
}

}  // namespace

void RoutineIndex::PrintReport(OutputChannel channel, TextSink& out) const {
  out.WriteLine(kReportTitle);
  out.Write(kIndexHeader);
  out.WriteRight(kProceduresHeader, kProceduresHeaderWidth);
  out.WriteRight(kFunctionsHeader, kFunctionsHeaderWidth);
  out.EndLine();

  int procedures = 1;
  int functions = 1;
  for (int i = 1; i <= count_; ++i) {
    WriteNumber(out, i, kIndexWidth);
    if (number(i) > 0) {
      out.Write(kProcedureGap);
      WriteNumber(out, procedures++, kProcedureNumberWidth);
    } else {
      WriteNumber(out, functions++, kFunctionNumberWidth);
    }
    out.Write(kNameSeparator);
    out.WriteLine(name(i).view());
  }

  // The printed report ends its sheet; the listing file gets no form feed.
  if (channel == OutputChannel::kPrinter) out.Put(kFormFeed);
}

}  // namespace listovane
