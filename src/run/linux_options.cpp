/*
 * Turns the arguments of a command line into LinuxOptions or one error text. A table ties each
 * option's names to a function that checks a value and stores it; Reader walks the arguments,
 * looks the options up there and collects the rest as file names. The reading stops at the first
 * error, and an option given twice keeps its last value. Only after a clean reading does
 * ParseLinuxCommandLine check which options go together, since that does not depend on their
 * order.
 */
#include "run/linux_options.h"

#include <array>
#include <string_view>

#include "run/setup.h"

namespace listovane {

namespace {

// What an option does with its value (empty for a flag); an error text when the value
// is not one it takes, else empty.
using Apply = std::string (*)(LinuxOptions& options, std::string_view value);

// takes_value decides how an argument is read: with it, the reader must find a value before it
// calls apply; without it, apply gets an empty one and "--name=value" is refused.
struct OptionEntry {
  char short_name;             // 0: none
  std::string_view long_name;  // without "--"
  bool takes_value;
  Apply apply;
};

// A whole number written in decimal digits only, within [low, high].
std::optional<int> Number(std::string_view text, int low, int high) {
  // Four digits at most keep value at 9999 or below, so the sum cannot overflow. Leading zeros
  // count as digits: "0003" is 3, but "00003" is refused.
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * 10 + (digit - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

// The text returned names the values it takes, and Applied sets it in brackets: -p6 gives "bad
// value '6' for option -p (0, 1 to 5 or 7 to 9)". The options stay untouched then.
std::string Profile(LinuxOptions& options, std::string_view value) {
  const auto profile = Number(value, 0, 9);
  if (!profile || *profile == 6) return "0, 1 to 5 or 7 to 9";
  options.profile = *profile;
  return {};
}

std::string Copy(LinuxOptions& options, std::string_view value) {
  const auto mode = Number(value, 0, 3);
  if (!mode) return "0 to 3";
  // The range was checked above, so CopyModeOf gets only 0 to 3.
  options.copy_mode = CopyModeOf(*mode);
  return {};
}

std::string Globals(LinuxOptions& options, std::string_view value) {
  if (value != "all" && value != "main") return "all or main";
  options.highlight_globals_before_main = value == "all";
  return {};
}

std::string OutputDir(LinuxOptions& options, std::string_view value) {
  if (value.empty()) return "a directory";
  options.output_dir = value;
  return {};
}

// Takes any value, even the empty one of "--printer=", which still counts as a printer given when
// --pdf is checked against it.
std::string Printer(LinuxOptions& options, std::string_view value) {
  options.printer = std::string(value);
  return {};
}

std::string Pdf(LinuxOptions& options, std::string_view value) {
  if (value.empty()) return "a file name, or - for standard output";
  options.pdf = std::string(value);
  return {};
}

std::string Look(LinuxOptions& options, std::string_view value) {
  if (value != "type" && value != "dots") return "type or dots";
  // Only the two words get this far, so "not type" can only mean dots.
  options.look = value == "type" ? SheetLook::kType : SheetLook::kDots;
  return {};
}

std::string Paper(LinuxOptions& options, std::string_view value) {
  if (value != "letter" && value != "a4") return "letter or a4";
  options.paper = value == "letter" ? SheetPaper::kLetter : SheetPaper::kA4;
  return {};
}

std::string Commands(LinuxOptions& options, std::string_view value) {
  if (value != "epson" && value != "ibm" && value != "panasonic" && value != "okidata") {
    return "epson, ibm, panasonic or okidata";
  }
  options.commands = value;
  return {};
}

std::string Unit(LinuxOptions& options, std::string_view value) {
  if (value != "external" && value != "from-marker") return "external or from-marker";
  options.unit = value == "external" ? UnitIndexing::kExternal : UnitIndexing::kFromMarker;
  return {};
}

// The member is a template argument, so each flag gets a plain function of its own that fits the
// Apply pointer in the table.
template <bool LinuxOptions::*kFlag>
std::string Flag(LinuxOptions& options, std::string_view /*value*/) {
  options.*kFlag = true;
  return {};
}

// The count must match the rows: more rows do not compile, while fewer would leave entries with an
// empty name and a null apply.
constexpr std::array<OptionEntry, 15> kOptions{{
    {'p', "profile", true, Profile},
    {'l', "listing", false, Flag<&LinuxOptions::listing>},
    {'c', "copy", true, Copy},
    {0, "globals", true, Globals},
    {'o', "output-dir", true, OutputDir},
    {'P', "printer", true, Printer},
    {0, "pdf", true, Pdf},
    {0, "look", true, Look},
    {0, "paper", true, Paper},
    {0, "commands", true, Commands},
    {0, "any-case", false, Flag<&LinuxOptions::any_case>},
    {0, "unit", true, Unit},
    {'q', "quiet", false, Flag<&LinuxOptions::quiet>},
    {0, "help", false, Flag<&LinuxOptions::help>},
    {0, "version", false, Flag<&LinuxOptions::version>},
}};

const OptionEntry* FindLong(std::string_view name) {
  for (const OptionEntry& entry : kOptions) {
    if (entry.long_name == name) return &entry;
  }
  return nullptr;
}

const OptionEntry* FindShort(char name) {
  for (const OptionEntry& entry : kOptions) {
    // Entries without a short name hold 0, which must not match a null character in an argument.
    if (entry.short_name != 0 && entry.short_name == name) return &entry;
  }
  return nullptr;
}

// Reads the arguments one after the other; the first error ends the reading.
class Reader {
 public:
  explicit Reader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  std::string Read(LinuxOptions& options) {
    bool options_ended = false;
    // The step is missing here on purpose: Long and Shorts move next_ too when they take the next
    // argument as a value. For "-o out a.pas" it goes to 1, then to 2 in Shorts, and a.pas is read
    // next.
    for (next_ = 0; next_ < arguments_.size();) {
      const std::string& argument = arguments_[next_++];
      std::string error;
      // The size test also keeps argument[1] below within the text. After "--" a name such as "-x"
      // is a file.
      if (options_ended || argument.size() < 2 || argument[0] != '-') {
        if (argument == "-") return "- is not a file name here (write ./- for a file named -)";
        options.files.push_back(argument);
      } else if (argument == "--") {
        options_ended = true;
      } else if (argument[1] == '-') {
        error = Long(std::string_view(argument).substr(2), options);
      } else {
        error = Shorts(std::string_view(argument).substr(1), options);
      }
      if (!error.empty()) return error;
    }
    return {};
  }

 private:
  // "--name" or "--name=value"; a value not given after "=" is the next argument.
  std::string Long(std::string_view text, LinuxOptions& options) {
    const size_t equals = text.find('=');
    const std::string_view name = text.substr(0, equals);
    const std::string written = "--" + std::string(name);
    const OptionEntry* entry = FindLong(name);
    if (!entry) return "unknown option " + written;
    if (!entry->takes_value) {
      if (equals != std::string_view::npos) return "option " + written + " takes no value";
      return entry->apply(options, {});
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      // Only the first "=" splits, so "--pdf=a=b.pdf" names the file "a=b.pdf".
      value = text.substr(equals + 1);
    } else if (next_ < arguments_.size()) {
      // Taken as it stands, even with a "-" in front; this is how "--pdf -" reaches standard
      // output.
      value = arguments_[next_++];
    } else {
      return "option " + written + " needs a value";
    }
    return Applied(*entry, written, value, options);
  }

  // "-lq", "-p3", "-p 3": flags bundled, an option with a value taking the rest of the
  // argument or else the next one.
  std::string Shorts(std::string_view text, LinuxOptions& options) {
    for (size_t i = 0; i < text.size(); ++i) {
      const std::string written = std::string("-") + text[i];
      const OptionEntry* entry = FindShort(text[i]);
      if (!entry) return "unknown option " + written;
      if (!entry->takes_value) {
        entry->apply(options, {});
        continue;
      }
      std::string_view value = text.substr(i + 1);
      if (value.empty()) {
        if (next_ >= arguments_.size()) return "option " + written + " needs a value";
        value = arguments_[next_++];
      }
      // The value used up the rest of the argument, so the loop must not go on: "-lqp3" is l, q
      // and then p with "3".
      return Applied(*entry, written, value, options);
    }
    return {};
  }

  static std::string Applied(const OptionEntry& entry, const std::string& written,
                             std::string_view value, LinuxOptions& options) {
    const std::string wanted = entry.apply(options, value);
    if (wanted.empty()) return {};
    return "bad value '" + std::string(value) + "' for option " + written + " (" + wanted + ")";
  }

  const std::vector<std::string>& arguments_;
  size_t next_ = 0;
};

}  // namespace

std::string UsageErrorLine(const std::string& error) {
  return "listovane: " + error + " (listovane --help gives the usage)";
}

// Looks at the first argument alone. "--pdf=x" and a bare "--" say yes; "-p3", a file name, --help
// and --version say no.
bool StartsLinuxCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return false;
  const std::string& first = arguments[0];
  return first.starts_with("--") && first != "--help" && first != "--version";
}

ParsedLinuxCommandLine ParseLinuxCommandLine(const std::vector<std::string>& arguments) {
  LinuxOptions options;
  std::string error = Reader(arguments).Read(options);
  // With --help or --version no file is needed and no clash matters, but an error in the reading
  // still counts.
  if (error.empty() && !options.help && !options.version) {
    if (options.pdf && options.listing) {
      error = "--pdf and --listing cannot be used together";
    } else if (options.pdf && options.printer) {
      error = "--pdf and --printer cannot be used together";
    } else if (options.pdf && options.profile == 0) {
      error = "--pdf with --profile=0 has nothing to show";
    } else if (options.files.empty()) {
      error = "no source file named";
    }
  }
  // One of the two is filled: the options with an empty error, or no options and the error text.
  if (!error.empty()) return {std::nullopt, error};
  return {std::move(options), {}};
}

}  // namespace listovane
