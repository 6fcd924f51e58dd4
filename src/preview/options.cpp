// Command-line parsing: every mistake is named so that the usage line can follow it.
#include "preview/options.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <string_view>

namespace listovane::preview {

namespace {

// The match is exact, capitals included; a name not listed gives none, which ParseOptions reports
// as an unknown encoding.
std::optional<Encoding> EncodingByName(std::string_view name) {
  if (name == "cp437") return Encoding::kCp437;
  if (name == "utf-8" || name == "utf8") return Encoding::kUtf8;
  if (name == "latin1" || name == "latin-1") return Encoding::kLatin1;
  return std::nullopt;
}

// A whole number or a decimal fraction of digits; none for anything else.
std::optional<double> Decimal(std::string_view text) {
  // Splits at the first point. A second one stays in the fraction and fails the digit test, so
  // "1.2.3" gives none.
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  // One side may be empty, so "5." and ".5" pass while "." and "" do not. Six digits a side keep
  // the value below a million.
  if (whole.size() + fraction.size() == 0 || whole.size() > 6 || fraction.size() > 6) {
    return std::nullopt;
  }
  double value = 0;
  for (const char digit : whole) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * 10 + (digit - '0');
  }
  // The place value shrinks by ten with each digit: ".25" adds 2 * 0.1, then 5 * 0.01.
  double unit = 1;
  for (const char digit : fraction) {
    if (digit < '0' || digit > '9') return std::nullopt;
    unit /= 10;
    value += (digit - '0') * unit;
  }
  return value;
}

}  // namespace

std::optional<int> TopOfFormPositions(std::string_view inches) {
  const size_t slash = inches.find('/');
  std::optional<double> value = Decimal(inches.substr(0, slash));
  if (value && slash != std::string_view::npos) {
    const std::optional<double> divisor = Decimal(inches.substr(slash + 1));
    // A zero divisor gives none, so nothing is divided by it. "1/3" becomes 0.333 in, which is 40
    // positions.
    value = divisor && *divisor > 0 ? std::optional<double>(*value / *divisor) : std::nullopt;
  }
  // The limit is tested before the cast below, because a tiny divisor can make a quotient too
  // large for an int.
  if (!value || *value * kPositionsPerInch > kMaxTopOfForm + 0.5) return std::nullopt;
  return static_cast<int>(std::lround(*value * kPositionsPerInch));
}

// Reads from left to right and returns at the first mistake, with no options set. An option given
// twice keeps its last value.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  Options options;
  // Both options write command_set, so these flags are what shows that both were given.
  bool profile_given = false;
  bool commands_given = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Cuts at the first "=", so a value may hold more of them. An input file named "a=b" is left
    // whole, as it lacks the dashes.
    if (name.starts_with("--") && name.find('=') != std::string::npos) {
      value = name.substr(name.find('=') + 1);
      name = name.substr(0, name.find('='));
    }
    const bool takes_value = name == "--profile" || name == "--commands" || name == "--encoding" ||
                             name == "--html" || name == "--pdf" || name == "--font" ||
                             name == "--look" || name == "--paper" || name == "--top-of-form";
    if (takes_value && !value) {
      if (i + 1 >= args.size()) return {std::nullopt, name + " needs a value"};
      // An option forgotten its value would take the next option as one.
      const std::string& next = args[i + 1];
      if (next.starts_with("-") && next != kStandardStream) {
        return {std::nullopt, name + " needs a value, not " + next + " (write " + name + "=" +
                                  next + " for a value that begins with -)"};
      }
      // Steps over the value so that the loop does not read it again as an input file.
      value = args[++i];
    }
    if (name == "--help" || name == "-h") {
      options.help = true;
    } else if (name == "--version" && !value) {
      // With a value, as in "--version=1", this and the two flags below fall through to the
      // unknown option error.
      options.version = true;
    } else if (name == "--ansi" && !value) {
      options.ansi = true;
    } else if (name == "--color" && !value) {
      options.color = true;
    } else if (name == "--profile") {
      // One character is turned into its distance from "0", so "3" gives 3. A letter gives a
      // number as well, which ProfileCommandSet has to turn down.
      const std::optional<CommandSet> set =
          value->size() == 1 ? ProfileCommandSet((*value)[0] - '0') : std::nullopt;
      if (!set) return {std::nullopt, "--profile must be 1 to 5, not " + *value};
      options.command_set = set;
      profile_given = true;
    } else if (name == "--commands") {
      const std::optional<CommandSet> set = CommandFileCommandSet(*value);
      if (!set) return {std::nullopt, "unknown --commands " + *value};
      options.command_set = set;
      commands_given = true;
    } else if (name == "--encoding") {
      const std::optional<Encoding> encoding = EncodingByName(*value);
      if (!encoding) return {std::nullopt, "unknown --encoding " + *value};
      options.encoding = *encoding;
    } else if (name == "--look") {
      if (*value != "type" && *value != "dots") {
        return {std::nullopt, "--look must be type or dots, not " + *value};
      }
      options.look = *value == "dots" ? Look::kDots : Look::kType;
    } else if (name == "--paper") {
      if (*value != "letter" && *value != "a4") {
        return {std::nullopt, "--paper must be letter or a4, not " + *value};
      }
      options.paper = *value == "a4" ? Paper::kA4 : Paper::kLetter;
    } else if (name == "--top-of-form") {
      const std::optional<int> top = TopOfFormPositions(*value);
      if (!top) return {std::nullopt, "--top-of-form must be inches from 0 to 11, not " + *value};
      options.top_of_form = *top;
    } else if (name == "--html" || name == "--pdf" || name == "--font") {
      // "--html=" gets this far with an empty value, which in Options would mean that no such
      // output was asked for.
      if (value->empty()) return {std::nullopt, name + " needs a value"};
      (name == "--html" ? options.html : name == "--pdf" ? options.pdf : options.font) = *value;
    } else if (name.starts_with("-") && name != "-") {
      return {std::nullopt, "unknown option " + args[i]};
    } else if (!options.input.empty()) {
      return {std::nullopt, "only one input file may be named"};
    } else {
      options.input = name;
    }
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (profile_given && commands_given) {
    return {std::nullopt, "--profile and --commands cannot be given together"};
  }
  if (options.html.empty() && options.pdf.empty()) options.ansi = true;
  return {options, ""};
}

std::string DefaultInput(const char* printer_setting) {
  // An empty setting counts as an absent one.
  if (printer_setting != nullptr && *printer_setting != '\0') return printer_setting;
  return "LPT1";
}

std::string CreationDate(const char* source_date_epoch) {
  if (source_date_epoch == nullptr || *source_date_epoch == '\0') return "";
  std::time_t seconds = 0;
  for (const char* c = source_date_epoch; *c != '\0'; ++c) {
    // Tested before the multiplication, so that seconds * 10 + 9 still fits. If the largest value
    // were 127, the bound would be 11, and 11 * 10 + 9 = 119.
    if (*c < '0' || *c > '9' || seconds > (std::numeric_limits<std::time_t>::max() - 9) / 10) {
      return "";
    }
    seconds = seconds * 10 + (*c - '0');
  }
  std::tm utc{};
  // Fails when the year does not fit the tm structure; the date is then left out, as for a setting
  // that is no number.
  if (gmtime_r(&seconds, &utc) == nullptr) return "";
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc) == 0) return "";
  return text;
}

}  // namespace listovane::preview
