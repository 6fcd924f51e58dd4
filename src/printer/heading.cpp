// The two heading lines of a listing: when it was printed, and which file it shows
// with the file's own date and time.
#include "printer/heading.h"

#include <string>

#include "text/unaccented.h"
#include "text/utf8.h"

namespace listovane {

namespace {

// The time stamp shown when the file's own cannot be read.
constexpr DateTime kZeroTimeStamp{1980, 0, 0, 0, 0};

// A number as decimal text kept in a field of N characters: years get 4, the other
// parts 2.
template <size_t N>
Bounded<N> NumberText(int value) {
  return Bounded<N>(std::to_string(value));
}

// Minutes always show two digits; nothing else is filled up.
Bounded<2> MinuteText(int minute) {
  Bounded<2> text = NumberText<2>(minute);
  if (text.length() == 1) text.Insert("0", 1);
  return text;
}

void WriteDate(const DateTime& time, TextSink& out) {
  out.Write(NumberText<2>(time.month));
  out.Write("/");
  out.Write(NumberText<2>(time.day));
  out.Write("/");
  out.Write(NumberText<4>(time.year));
}

void WriteTime(const DateTime& time, TextSink& out) {
  out.Write(NumberText<2>(time.hour));
  out.Write(":");
  out.Write(MinuteText(time.minute));
}

}  // namespace

std::string NameAsPrinted(std::string_view name, const NameForm& form) {
  if (form.encoding == EncodingSetting::kCp437) return std::string(name);
  if (form.encoding == EncodingSetting::kDecide) {
    Utf8Census census;
    CountUtf8(name, /*file_start=*/false, census);
    if (!census.above_ascii || census.ill_formed != 0) return std::string(name);
  }
  std::string printed = Utf8ToCp437(name);
  if (form.unaccented) {
    for (char& letter : printed) letter = UnaccentedLetter(letter);
  }
  return printed;
}

void PrintHeading(std::string_view source_name, const NameForm& name_form,
                  std::optional<DateTime> file_time, DateTime now, const PrinterCodes& codes,
                  TextSink& out) {
  const DateTime stamp = file_time.value_or(kZeroTimeStamp);

  out.Write("Today is: ");
  WriteDate(now, out);
  out.Write(". Printed at: ");
  WriteTime(now, out);
  out.EndLine();

  out.Write("This is file named: ");
  out.Write(codes[Code::kGlobalVarOn]);
  out.Write(NameAsPrinted(source_name, name_form));
  out.Write(codes[Code::kGlobalVarOff]);
  out.Write(". Dated: ");
  WriteDate(stamp, out);
  out.Write(". Time: ");
  WriteTime(stamp, out);
  out.EndLine();
}

}  // namespace listovane
