#include "run/setup.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "platform/io_error.h"
#include "platform/report_name.h"

namespace listovane {

namespace {

void SetOutputNames(Settings& settings, OutputNames names) {
  settings.copy_name = std::move(names.copy_name);
  settings.listing_name = std::move(names.listing_name);
}

constexpr int kBannerColumn = 23;
constexpr int kBannerWidth = 35;
constexpr std::string_view kDefaultExtension = ".PAS";

// Printer choices range over signed 16 bits, less -32768, which has no absolute value.
constexpr long kLowestAnsweredChoice = -32767;
constexpr long kHighestChoice = std::numeric_limits<int16_t>::max();

void BannerRow(Console& console, int row, unsigned char left, std::string_view text,
               unsigned char right) {
  console.GotoXY(kBannerColumn, row);
  console.WriteBlock(left);
  console.Write(text);
  console.WriteBlock(right);
  console.WriteLine("");
}

void BannerEdge(Console& console, int row, unsigned char block) {
  console.GotoXY(kBannerColumn, row);
  for (int i = 0; i < kBannerWidth; ++i) console.WriteBlock(block);
  console.WriteLine("");
}

// The offset just past the last "/" or "\" of a name that may hold a path; 0 when it
// holds none.
size_t BareNameStart(std::string_view name) {
  const size_t separator = name.find_last_of("\\/");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

// Cuts a name answer into the directory text it holds (before its last "/" or "\", or
// a leading drive letter and ":") and the name. A ":" elsewhere is part of the name.
PathParts NameAnswerParts(const std::string& answer) {
  if (BareNameStart(answer) == 0 && !IsRootedDirectoryText(answer)) return {std::nullopt, answer};
  return SplitPath(answer);
}

// A command-line value read as a whole number: blanks, an optional sign, digits and
// nothing after them, within [low, high].
std::optional<long> ParameterNumber(std::string_view text, long low, long high) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  long value = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    if (value <= 1000000) value = value * 10 + (digit - '0');
  }
  if (negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// A parameter's value: everything after its first character.
std::string_view ParameterValue(const std::string& parameter) {
  return parameter.empty() ? std::string_view() : std::string_view(parameter).substr(1);
}

// `name` after the directory `directory` (a host path or a directory text as typed).
std::string Joined(std::string_view directory, std::string_view name, char separator) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/' && path.back() != '\\' && path.back() != ':') {
    path.push_back(separator);
  }
  return path + std::string(name);
}

// The failure of a directory text whose drive has no mapping; `path` as typed.
AccessFailure UnmappedDrive(std::string_view text, const std::string& path) {
  const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return {path, std::string("no directory stands for drive ") + drive + ": (LISTOVANE_DRIVE_" +
                    drive + " is not set)"};
}

// Opens `name` in `name_directory`, a directory text read from the current directory,
// which then becomes current, so that the listing and copy files are created beside the
// source; a name that fails to open leaves the current directory as it was.
std::unique_ptr<ByteSource> OpenName(FileSystem& files, const std::string& name_directory,
                                     const std::string& name, AccessFailure& failure) {
  if (name_directory.empty()) return files.OpenRead(name, FileRole::kSource, failure);
  const auto host = files.HostDirectory(name_directory);
  if (!host) {
    failure = UnmappedDrive(name_directory, Joined(name_directory, name, '\\'));
    return nullptr;
  }
  auto source = files.OpenRead(Joined(*host, name, '/'), FileRole::kSource, failure);
  if (source && !files.EnterDirectory(*host, failure)) {
    failure.path = Joined(failure.path, name, '/');
    return nullptr;
  }
  return source;
}

// Makes `directory` current (when not empty) and opens `name` there, in the directory
// that the name answer held (`name_directory`, empty when none). A relative directory is
// taken from the start directory at every attempt, never from the one a failed attempt
// entered; an empty one leaves the current directory as it is.
std::unique_ptr<ByteSource> TryOpen(FileSystem& files, const std::string& start_directory,
                                    const std::string& directory, const std::string& name_directory,
                                    const std::string& name, AccessFailure& failure) {
  if (directory.empty()) return OpenName(files, name_directory, name, failure);
  const auto host = files.HostDirectory(directory);
  if (!host) {
    failure = UnmappedDrive(directory, Joined(directory, Joined(name_directory, name, '\\'), '\\'));
    return nullptr;
  }
  std::string named = Joined(name_directory, name, '/');
  std::replace(named.begin(), named.end(), '\\', '/');
  const bool rooted = IsRootedDirectoryText(directory);
  const std::string tried = rooted ? *host : Joined(start_directory, *host, '/');
  if (!FitsHostLimits(Joined(*host, named, '/'))) {
    failure = {files.AbsolutePath(Joined(tried, named, '/')), std::strerror(ENAMETOOLONG)};
    return nullptr;
  }
  // A relative directory is entered from the start directory, not as one path joined to
  // it: the host's limits then apply to what was typed, not to the start directory too.
  if (!rooted && !files.EnterDirectory(start_directory, failure)) {
    failure.path = Joined(tried, named, '/');
    return nullptr;
  }
  if (!files.EnterDirectory(*host, failure)) {
    failure.path = Joined(failure.path, named, '/');
    return nullptr;
  }
  return OpenName(files, name_directory, name, failure);
}

// Opens the source, or reports on standard error why it cannot be opened.
std::unique_ptr<TextReader> OpenSource(FileSystem& files, const std::string& start_directory,
                                       const std::string& directory,
                                       const std::string& name_directory, const std::string& name,
                                       Console& console) {
  AccessFailure failure;
  auto bytes = TryOpen(files, start_directory, directory, name_directory, name, failure);
  if (!bytes) {
    console.ReportError("cannot open " + EscapedName(failure.path) + ": " +
                        EscapedName(failure.reason));
    return nullptr;
  }
  return std::make_unique<TextReader>(std::move(bytes));
}

// `text` as one word for the shell: as it is, or in single quotes when it holds a
// blank or a quote; as $'...', with the escapes of an error report, when it holds a
// control character or bytes that are not UTF-8, so that the hint stays on the report's
// one line, shows those bytes and reads back as the name.
std::string ShellWord(std::string_view text) {
  // The escapes that a "\" alone would bring are no reason: it needs none in quotes.
  std::string without_backslashes(text);
  std::replace(without_backslashes.begin(), without_backslashes.end(), '\\', '_');
  if (EscapedName(without_backslashes) != without_backslashes) {
    std::string quoted = "$'";
    for (const char letter : EscapedName(text)) {
      quoted += letter == '\'' ? std::string("\\'") : std::string(1, letter);
    }
    return quoted + "'";
  }
  if (text.find_first_of(" \t'\"") == std::string_view::npos) return std::string(text);
  std::string quoted = "'";
  for (const char letter : text)
    quoted += letter == '\'' ? std::string("'\\''") : std::string(1, letter);
  return quoted + "'";
}

// The hint after the report of a first parameter that cannot be opened while the
// parameter taken whole names a file: its first character was skipped, as it always is.
std::string SkippedCharacterHint(const std::string& parameter, FileSystem& files) {
  std::string whole = parameter;
  if (whole.find('.', whole.rfind('/') + 1) == std::string::npos) whole += kDefaultExtension;
  if (whole.empty() || !files.NamesFile(whole)) return {};
  return " (the first character of a parameter is skipped: write /" + ShellWord(parameter) +
         ", or listovane -- " + ShellWord(parameter) + ")";
}

// Input that ends where a file name is asked for again: the run fails, so that a script
// that named a missing file learns it from the exit code.
IoError EndOfInputAtFileName() {
  return IoError("cannot read a file name from", "standard input", "end of input");
}

// Reports an answer too long to name a file as a file that is not found: its first
// bytes, cut where a character ends, and its length.
void ReportTooLong(const PathAnswer& answer, Console& console) {
  constexpr size_t kShownBytes = 200;
  constexpr size_t kLongestCharacter = 4;  // bytes of UTF-8
  const auto continues = [&](size_t at) {
    return (static_cast<unsigned char>(answer.text[at]) & 0xC0) == 0x80;
  };
  size_t cut = kShownBytes;
  while (cut > kShownBytes - (kLongestCharacter - 1) && continues(cut)) --cut;
  console.ReportError("cannot open " + EscapedName(std::string_view(answer.text).substr(0, cut)) +
                      "\u2026 (" + std::to_string(answer.length) +
                      " bytes): " + std::strerror(ENAMETOOLONG));
}

std::unique_ptr<TextReader> CommandLineSetup(Settings& settings,
                                             const std::vector<std::string>& arguments,
                                             const std::string& start_directory, Console& console,
                                             Keyboard& keyboard, FileSystem& files) {
  PathAnswer path{std::string(ParameterValue(arguments[0])), 0};
  std::unique_ptr<TextReader> source;
  for (bool first = true;; first = false) {
    if (path.too_long()) {
      ReportTooLong(path, console);
    } else {
      PathParts parts = SplitPath(path.text);
      if (parts.directory) settings.source_directory = std::move(*parts.directory);
      settings.source_name = std::move(parts.name);
      AddDefaultExtension(settings.source_name);
      AccessFailure failure;
      auto bytes = TryOpen(files, start_directory, settings.source_directory, "",
                           settings.source_name, failure);
      if (bytes) {
        source = std::make_unique<TextReader>(std::move(bytes));
        break;
      }
      console.ReportError("cannot open " + EscapedName(failure.path) + ": " +
                          EscapedName(failure.reason) +
                          (first ? SkippedCharacterHint(arguments[0], files) : std::string()));
    }
    console.WriteLine("I can\"t find your file, reenter file w pathname. <cr> to quit");
    auto answer = ReadPathAnswer(keyboard);
    if (!answer) throw EndOfInputAtFileName();
    path = std::move(*answer);
    if (path.text.empty()) return nullptr;
  }
  SetOutputNames(settings, DeriveNames(settings.source_name));

  if (arguments.size() < 2) {
    console.WriteLine("Defaulting to printer type=" + std::to_string(settings.printer_choice));
  } else if (const auto choice =
                 ParameterNumber(ParameterValue(arguments[1]), std::numeric_limits<int16_t>::min(),
                                 kHighestChoice)) {
    settings.printer_choice = static_cast<int>(*choice < 0 ? -*choice : *choice);
    if (*choice < 0) settings.channel = OutputChannel::kListingFile;
  } else {
    console.WriteLine("Printer type not recognized,default to Epson FX series");
  }
  if (arguments.size() >= 3) {
    if (const auto mode = ParameterNumber(ParameterValue(arguments[2]), 0, 255)) {
      settings.copy_mode = CopyModeOf(*mode);
    } else {
      console.WriteLine("Command for modified code file not recognized,default to no creation");
    }
  }
  if (arguments.size() >= 4) {
    if (const auto flag = ParameterNumber(ParameterValue(arguments[3]), 0, 255)) {
      settings.highlight_globals_before_main = *flag == 1;
    } else {
      console.WriteLine("Can\"t read command for modifying global var,default to modify vars");
    }
  }
  return source;
}

std::unique_ptr<TextReader> QuestionSetup(Settings& settings, const std::string& start_directory,
                                          Console& console, Keyboard& keyboard, FileSystem& files) {
  std::unique_ptr<TextReader> source;
  std::string name;  // the name answer without the directory it may hold
  for (bool failed_before = false;; failed_before = true) {
    console.WriteLine("What is the name of the *.pas file to process?");
    const auto answer = ReadPathAnswer(keyboard);
    if (!answer && failed_before) throw EndOfInputAtFileName();
    const PathAnswer named = answer.value_or(PathAnswer{});
    settings.source_name = named.text;
    if (settings.source_name.empty()) return nullptr;
    AddDefaultExtension(settings.source_name);
    console.WriteLine("Where is it located(path)? (max of 40 characters)");
    const PathAnswer directory = ReadPathAnswer(keyboard).value_or(PathAnswer{});
    settings.source_directory = directory.text;
    // An answer too long to name a file or a directory is a file that is not found.
    if (named.too_long() || directory.too_long()) {
      ReportTooLong(named.too_long() ? named : directory, console);
      console.WriteLine("I can\"t find your file, try again. <cr> to quit");
      continue;
    }
    // A name that holds a directory, as "sub\CALC" or "C:CALC", is opened there.
    const PathParts parts = NameAnswerParts(settings.source_name);
    name = parts.name;
    source = OpenSource(files, start_directory, settings.source_directory,
                        parts.directory.value_or(""), name, console);
    if (source) break;
    console.WriteLine("I can\"t find your file, try again. <cr> to quit");
  }
  // The directory that the name may hold is current now: the listing and copy files
  // are derived from the name without it.
  SetOutputNames(settings, DeriveNames(name));
  console.WriteLine("***Desired source code file found***");

  console.WriteLine("Set up is for 11in paper,set top-of-paper in printer,then <cr>");
  console.WriteLine("select printer: 1=standard epson,FX");
  console.WriteLine("                2=older epson,   MX");
  console.WriteLine("                3=IBM Proprinter");
  console.WriteLine("                4=Panasonic 1080/1090series");
  console.WriteLine("                5=Okidata, 192/193");
  console.WriteLine("                x=7,8,9:external CMDfile,\"CMDPRNTx.LST\"");
  console.WriteLine("                0 will prevent any printing");
  // A negative answer names the same printer: the listing file cannot be chosen here.
  const long choice = ReadWholeNumber(keyboard, console, kLowestAnsweredChoice, kHighestChoice);
  settings.printer_choice = static_cast<int>(choice < 0 ? -choice : choice);

  console.WriteLine("Do you want to create a disk file named <input name>.pxs ?");
  console.WriteLine("This would be your source code minus comments of either/both type");
  console.WriteLine("Enter:        0 for not creating file");
  console.WriteLine("              1 for deleting (**)");
  console.WriteLine("              2 for deleting {}");
  console.WriteLine("              3 for both deletions");
  settings.copy_mode = CopyModeOf(ReadWholeNumber(keyboard, console, 0, 255));

  console.WriteLine("Do you want to modulate global var names before main program?");
  console.WriteLine("Enter:    0 for no,     1 for modulation");
  settings.highlight_globals_before_main = ReadWholeNumber(keyboard, console, 0, 255) == 1;
  return source;
}

}  // namespace

void ShowTitle(Console& console) {
  console.ClearScreen();
  BannerEdge(console, 2, kLowerHalfBlock);
  BannerRow(console, 3, kLeftHalfBlock, "*           LISTOVANE           *", kRightHalfBlock);
  BannerRow(console, 4, kLeftHalfBlock, "             VER 2.0             ", kRightHalfBlock);
  BannerEdge(console, 5, kUpperHalfBlock);
}

PathParts SplitPath(std::string_view path) {
  const size_t separator = path.find_last_of("\\/");
  if (separator != std::string_view::npos) {
    const size_t name_start = separator + 1;  // 1-based position of the last separator
    std::string_view dir = path.substr(0, name_start);
    // "C:\" and "\" keep their separator; "C:\WORK\" becomes "C:\WORK".
    if (dir.size() > 3) dir.remove_suffix(1);
    return {std::string(dir), std::string(path.substr(name_start))};
  }
  const size_t colon = path.find(':');
  if (colon != std::string_view::npos) {
    return {std::string(path.substr(0, colon + 1)), std::string(path.substr(colon + 1))};
  }
  return {std::nullopt, std::string(path)};
}

CopyMode CopyModeOf(long number) {
  switch (number) {
    case 1:
      return CopyMode::kWithoutParenComments;
    case 2:
      return CopyMode::kWithoutBraceComments;
    case 3:
      return CopyMode::kWithoutComments;
    default:
      return CopyMode::kNone;
  }
}

void AddDefaultExtension(std::string& name) {
  if (name.find('.', BareNameStart(name)) == std::string::npos) name += kDefaultExtension;
}

OutputNames DeriveNames(std::string_view source_name) {
  // The last "." makes calc.v2.pas calc.v2.txt, never calc.txt, a file of another source.
  const size_t dot = source_name.rfind('.');
  const bool has_dot = dot != std::string_view::npos && dot >= BareNameStart(source_name);
  const std::string_view stem = has_dot ? source_name.substr(0, dot + 1) : std::string_view();
  return OutputNames{.copy_name = std::string(stem) + "pxs",
                     .listing_name = std::string(stem) + "txt"};
}

SetupResult RunSetup(const std::vector<std::string>& arguments, const std::string& start_directory,
                     Console& console, Keyboard& keyboard, FileSystem& files) {
  SetupResult result;
  result.source =
      arguments.empty()
          ? QuestionSetup(result.settings, start_directory, console, keyboard, files)
          : CommandLineSetup(result.settings, arguments, start_directory, console, keyboard, files);
  return result;
}

}  // namespace listovane
