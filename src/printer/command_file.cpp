// Reading a printer command file: 15 lines of at most 60 characters, a "{" comment
// cut from each, "#nn" turned into the character nn.
#include "printer/command_file.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/io_error.h"
#include "platform/text_reader.h"

namespace listovane {

namespace {

constexpr std::string_view kRetrieving = "Retrieving printer command file,<cr> to continue";
constexpr std::string_view kConversionFailed = "Conversion of #xx to ascii failed on line=";

constexpr int kLinesRead = 15;
constexpr int kInitStringLine = 14;
constexpr int kTabStringLine = 15;
// Only this many characters of a line count.
constexpr size_t kLineKeep = 60;
constexpr char kCommentMark = '{';
constexpr char kCodeMark = '#';
// The characters after "#" that are read as the number.
constexpr int kCodeDigits = 2;

using CommandLine = Bounded<kLineKeep>;

// Reads `text` as a whole number the way the Pascal runtime's Val does for these
// short texts: blanks in front, then an optional sign, then at least one decimal
// digit, and nothing after the digits. Empty when the text does not form a number.
std::optional<int> ReadDecimal(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  if (at == text.size()) return std::nullopt;
  int value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return std::nullopt;
    value = value * 10 + (text[at] - '0');
  }
  return negative ? -value : value;
}

// Turns every "#nn" of `value` into the character nn, from the left, searching again
// from the start after each replacement: a "#" that a replacement produced ("#35") is
// converted in its turn. Each round removes a "#" or shortens the text, so it ends.
void ConvertCodes(CommandLine& value, int line_number, Console& console) {
  int mark_at;
  while (!value.empty() && (mark_at = value.Find(std::string_view(&kCodeMark, 1))) != 0) {
    const std::optional<int> number = ReadDecimal(value.Sub(mark_at + 1, kCodeDigits));
    char replacement = '\0';
    if (number && *number >= 0) {
      replacement = static_cast<char>(*number);
    } else {
      console.WriteLine(std::string(kConversionFailed) + std::to_string(line_number));
    }
    value.Delete(mark_at, 1 + kCodeDigits);
    value.Insert(std::string_view(&replacement, 1), mark_at);
  }
}

// The value that line `line_number` gives: the text before the first "{", codes converted.
CommandLine ValueOfLine(const CommandLine& line, int line_number, Console& console) {
  CommandLine value = line;
  const int brace = line.Find(std::string_view(&kCommentMark, 1));
  if (brace != 0) value.Truncate(brace - 1);
  ConvertCodes(value, line_number, console);
  return value;
}

// "CMDprnt", the first character of the choice's decimal text, ".lst".
std::string CommandFileName(int16_t choice) {
  const std::string digits = std::to_string(std::abs(static_cast<int>(choice)));
  return "CMDprnt" + digits.substr(0, 1) + ".lst";
}

// Opens the command file `name` of the start directory, which is current.
std::unique_ptr<TextReader> OpenCommandFile(const std::string& name,
                                            const SelectionContext& context) {
  AccessFailure failure;
  std::unique_ptr<ByteSource> bytes = context.files.OpenRead(name, FileRole::kCommandFile, failure);
  if (!bytes) {
    std::string path = context.saved_directory;
    if (path.empty() || path.back() != '/') path += '/';
    throw IoError("cannot read printer command file", path + name, failure.reason);
  }
  return std::make_unique<TextReader>(std::move(bytes));
}

// Reads the fifteen lines into the codes and the set-up strings. Reading past the end
// gives empty lines, so the entries of missing lines stay empty.
void ReadCommandLines(TextReader& file, PrinterCodes& codes, SetupString& init_string,
                      SetupString& tab_string, Console& console) {
  for (int k = 1; k <= kLinesRead; ++k) {
    CommandLine line;
    file.ReadLine(line, kLineKeep);
    const CommandLine value = ValueOfLine(line, k, console);
    if (k == kInitStringLine) {
      init_string = value;
    } else if (k == kTabStringLine) {
      tab_string = value;
    } else {
      codes.Entry(k) = value.view();  // cut to 6 bytes
    }
  }
}

void EnterOrThrow(FileSystem& files, const std::string& directory, const char* what) {
  if (!files.EnterDirectory(directory)) throw IoError(what, directory, "it cannot be entered");
}

}  // namespace

void LoadCommandFile(int16_t choice, PrinterCodes& codes, SetupString& init_string,
                     SetupString& tab_string, const SelectionContext& context) {
  // The file lies in the start directory, whatever directory is current now; the
  // current one is entered again afterwards.
  const std::string noted = context.files.CurrentDirectory();
  EnterOrThrow(context.files, context.saved_directory, "cannot enter start directory");
  context.console.WriteLine(kRetrieving);  // a message only: no key is awaited
  std::unique_ptr<TextReader> file = OpenCommandFile(CommandFileName(choice), context);
  ReadCommandLines(*file, codes, init_string, tab_string, context.console);
  file.reset();
  EnterOrThrow(context.files, noted, "cannot return to directory");
  // Keyboard input belongs to the console again.
  context.keyboard.Reattach();
}

}  // namespace listovane
