// Measures the per-line pipeline: the declaration pass and the listing pass over a Pascal
// source held in memory, with the Epson FX codes, copy mode 3 and global highlighting, to
// in-memory channels, so that only the stages and the line handling are timed. A separate
// program, not a test: it prints nanoseconds and lines per second and asserts nothing.
// Usage: listovane_perftest [SOURCE [RUNS]]   (without a source: a built-in program)
// With LISTOVANE_KEYWORDS=any-case in the environment the keyword stage runs too.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/memory_file_system.h"
#include "platform/sink.h"
#include "platform/text_reader.h"
#include "printer/builtin_profiles.h"
#include "run/passes.h"
#include "run/run_state.h"

namespace listovane {
namespace {

// A small program in the form the stages look for, repeated: a global VAR section, two
// routines with local var sections, comments of both kinds, a case, a record, literals.
constexpr const char* kSample =
    "PROGRAM Sample(input, output);\r\n"
    "{ a sample for the pipeline: every stage has work }\r\n"
    "TYPE TPoint = record x, y: integer; end;\r\n"
    "VAR\r\n"
    "  Total, Count: integer;   (* running sums *)\r\n"
    "  i, j: integer;\r\n"
    "PROCEDURE Add(var p: TPoint; n: integer);\r\n"
    "var\r\n"
    "  k: integer;\r\n"
    "begin\r\n"
    "  for k := 1 to n do p.x := p.x + k;  { the sum }\r\n"
    "  case n of 1: Total := Total + 1; end;\r\n"
    "end;\r\n"
    "FUNCTION Twice(a: integer): integer;\r\n"
    "begin\r\n"
    "  Twice := a + a; writeln('Twice of ', a, ' is ', a + a);\r\n"
    "end;\r\n"
    "{main program}\r\n"
    "begin\r\n"
    "  for i := 1 to 10 do begin Count := Twice(i); Total := Total + Count; end;\r\n"
    "  writeln('Total: ', Total);\r\n"
    "end.\r\n";

// Counts the bytes it is given and keeps none, as a file's buffer would pass them on.
class CountingSink : public TextSink {
 public:
  void Write(std::string_view bytes) override { count_ += bytes.size(); }
  size_t count() const { return count_; }

 private:
  size_t count_ = 0;
};

size_t CountLines(const std::string& bytes) {
  return static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// One whole run of both passes; returns the seconds it took.
double TimeOnePass(MemoryFileSystem& files, KeywordCase keyword_case, size_t& written) {
  RunState state;
  state.printer_choice = 1;
  state.settings.channel = OutputChannel::kListingFile;
  state.settings.copy_mode = CopyMode::kWithoutComments;
  state.settings.highlight_globals_before_main = true;
  SetupString init, tab;
  ApplyBuiltinProfile(1, state.codes, init, tab);
  MemoryConsole console;
  ScriptedKeyboard keyboard("\r\r\r\r");
  CountingSink listing, copy;
  TextReader reader(files.OpenRead("/work/SOURCE.PAS", FileRole::kSource));
  reader.SetDecoding(LineDecoding{.expand_tabs = true, .utf8 = false});  // as for a CP437 source
  const auto start = std::chrono::steady_clock::now();
  KeywordStage keywords(keyword_case);
  state.declaration_end =
      DeclarationPass(1, state.routines, reader, keywords, console, keyboard).value_or(0);
  ListingPass(state, ListingOutput{.printing = true, .channel = listing, .copy = &copy}, reader,
              keywords, console);
  const auto end = std::chrono::steady_clock::now();
  written = listing.count() + copy.count();
  return std::chrono::duration<double>(end - start).count();
}

}  // namespace
}  // namespace listovane

int main(int argc, char** argv) {
  using namespace listovane;
  std::string source;
  if (argc > 1) {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", argv[1]);
      return 1;
    }
    source.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else {
    while (CountLines(source) < 200000) source += kSample;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  MemoryFileSystem files;
  files.AddFile("/work/SOURCE.PAS", source);
  const size_t lines = CountLines(source);
  const char* const setting = std::getenv("LISTOVANE_KEYWORDS");
  const KeywordCase keyword_case = KeywordCaseFrom(setting != nullptr ? setting : "");
  double best = 0;
  size_t written = 0;
  for (int run = 0; run < runs; ++run) {
    const double seconds = TimeOnePass(files, keyword_case, written);
    if (run == 0 || seconds < best) best = seconds;
  }
  std::printf("%zu lines, %zu bytes written a run; best of %d runs: %.1f ns a line, %.0f lines/s\n",
              lines, written, runs, best * 1e9 / static_cast<double>(lines),
              static_cast<double>(lines) / best);
  return 0;
}
