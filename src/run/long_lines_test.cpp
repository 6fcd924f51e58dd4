// Lines whose inserted codes take them past 120 characters, listed whole: every
// character read and every code inserted reaches the listing, so no style is left on
// for the lines after (a cut "normal print" code once left a listing in small print).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes_view.h"
#include "platform/memory_file_system.h"
#include "run/run.h"

namespace listovane {
namespace {

// A printer command file whose codes show in the listing file as tags.
const std::string kTagCodes =
    "<B>{brace comment}\r\n<S>{small print}\r\n<N>{normal print}\r\n<D>{mark on}\r\n"
    "</D>{mark off}\r\n<L>{local on}\r\n</L>{local off}\r\n<G>{global on}\r\n"
    "</G>{global off}\r\n<T>{tab}\r\n<W>{wide}\r\n<I>{title on}\r\n</I>{title off}\r\n"
    "{set-up}\r\n{tab stop}\r\n";

// The listing file of `source` on the command file's codes.
std::string Listing(const std::string& source) {
  MemoryConsole console;
  ScriptedKeyboard keyboard{"\r\r\r"};
  MemoryFileSystem files{"/work"};
  FixedClock clock{DateTime{1989, 3, 7, 9, 5}};
  StringSink printer;
  files.AddFile("/work/CMDprnt7.lst", kTagCodes);
  files.AddFile("/work/P.PAS", source);
  EXPECT_EQ(Run(Platform{console,
                         keyboard,
                         files,
                         clock,
                         printer,
                         {"/P.PAS", "/-7", "/0", "/0"},
                         EncodingSetting::kDecide}),
            kExitDone);
  return files.File("/work/P.txt").value_or("");
}

// `text` with every occurrence of `word` between `on` and `off`.
std::string Wrapped(std::string text, const std::string& word, const std::string& on,
                    const std::string& off) {
  for (size_t at = text.find(word); at != std::string::npos;
       at = text.find(word, at + on.size() + word.size() + off.size())) {
    text.insert(at + word.size(), off);
    text.insert(at, on);
  }
  return text;
}

// `head` followed by `repeated` as often as the whole stays within 120 characters, then
// `tail`.
std::string LineOf120(const std::string& head, const std::string& repeated,
                      const std::string& tail) {
  std::string line = head;
  while (line.size() + repeated.size() + tail.size() <= 120) line += repeated;
  line += tail;
  return line + std::string(120 - line.size(), ' ');
}

TEST(LongLines, EveryInsertionIsKeptWhateverTheLength) {
  const std::string globals = LineOf120("  Total := Total", " + Total", ";");
  const std::string locals = LineOf120("  n := n", " + n", ";");
  const std::string comment(108, 'c');
  const std::string blanks(117, ' ');
  struct Case {
    const char* kind;
    std::string source;
    std::string listed;  // a whole line of the listing file
  };
  const Case cases[] = {
      {"routine mark",
       "PROGRAM P;\r\nPROCEDURE Alpha;\r\nbegin\r\nend;\r\n{main program}\r\nbegin\r\n" +
           std::string(114, ' ') + "Alpha;\r\nend.\r\n",
       std::string(114, ' ') + "<D>Alpha</D>;"},
      {"brace comment", "PROGRAM P;\r\nbegin\r\n  x := 1; {" + comment + "}\r\nend.\r\n",
       "  x := 1; <B>{" + comment + "}<N>"},
      {"paren comment",
       "PROGRAM P;\r\nbegin\r\n  x := 1; (*" + comment.substr(2) + "*)\r\nend.\r\n",
       "  x := 1; <S>(*" + comment.substr(2) + "*)<N>"},
      {"global names",
       "PROGRAM P;\r\nVAR\r\n  Total: integer;\r\nPROCEDURE Reset;\r\nbegin\r\nend;\r\n"
       "{main program}\r\nbegin\r\n" +
           globals + "\r\nend.\r\n",
       Wrapped(globals, "Total", "<G>", "</G>")},
      {"local names",
       "PROGRAM P;\r\nPROCEDURE Count;\r\nvar\r\n  n: integer;\r\nbegin\r\n" + locals +
           "\r\nend;\r\n{main program}\r\nbegin\r\nend.\r\n",
       Wrapped(locals, "n", "<L>", "</L>")},
      {"global var section",
       "PROGRAM P;\r\nVAR" + blanks + "\r\n  a: integer;\r\nbegin\r\nend.\r\n", "<G>VAR" + blanks},
      {"local var section",
       "PROGRAM P;\r\nPROCEDURE Count;\r\nvar" + blanks +
           "\r\n  n: integer;\r\nbegin\r\nend;\r\n{main program}\r\nbegin\r\nend.\r\n",
       "<L>var" + blanks},
      {"no insertion",
       "PROGRAM P;\r\nbegin\r\n" + LineOf120("  x := 1", " + 1", ";") + "\r\nend.\r\n",
       LineOf120("  x := 1", " + 1", ";")},
  };
  for (const Case& test_case : cases) {
    const std::string listing = Listing(test_case.source);
    EXPECT_NE(listing.find("\r\n" + test_case.listed + "\r\n"), std::string::npos)
        << test_case.kind << "\n"
        << testing::Readable(listing);
  }
}

}  // namespace
}  // namespace listovane
