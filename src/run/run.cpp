#include "run/run.h"

#include <memory>
#include <string>

#include "index/index_report.h"
#include "platform/io_error.h"
#include "platform/output_commit.h"
#include "printer/heading.h"
#include "printer/profiles.h"
#include "run/copy_scan.h"
#include "run/detect_program_kind.h"
#include "run/passes.h"
#include "run/run_state.h"
#include "run/setup.h"
#include "run/source_encoding.h"

namespace listovane {

namespace {

constexpr char kFormFeed = 0x0C;

bool IsBuiltInProfile(int16_t choice) { return choice >= 1 && choice <= 5; }

}  // namespace

int Run(const Platform& platform) {
  Console& console = platform.console;
  RunState s;

  // Start-up.
  ShowTitle(console);
  s.SavedDirectory = platform.files.CurrentDirectory();
  std::unique_ptr<TextReader> source =
      RunSetup(s.SourceName, s.CopyName, s.ListingName, s.SourceDirectory, s.PrinterChoice,
               s.CopyMode, s.ModulateGlobals, platform.arguments, s.SavedDirectory, console,
               platform.keyboard, platform.files);
  if (!source) return kExitDone;
  // Source lines are read with their tabs expanded, so that the printout keeps the
  // source's indentation and the printer never meets a tab of the source; a UTF-8
  // source reaches the printer in its code page.
  const EncodingDecision encoding = DecideEncoding(*source, platform.encoding);
  if (encoding.replaced > 0) {
    console.WriteLine(std::to_string(encoding.replaced) +
                      " characters have no code page 437 form and print as ?");
  }
  source->SetDecoding(LineDecoding{.expand_tabs = true, .utf8 = encoding.utf8});

  // Output files, beside the source.
  std::unique_ptr<TextSink> copy;
  std::unique_ptr<TextSink> listing;
  // They replace earlier files of their names only when the run ends by itself: until
  // then an output that is given up (a failure) takes nothing of the user's with it. A
  // copy mode that removes nothing (above 3) has no copy to write: an earlier copy stays.
  if (WritesCopy(s.CopyMode)) copy = platform.files.Create(s.CopyName, FileRole::kCopy);
  if (s.PrinterChoice < 0) listing = platform.files.Create(s.ListingName, FileRole::kListing);
  // The channel is fixed by the sign of the first choice; a re-entered choice can only
  // turn it off (0), and then nothing is written to it.
  NullSink no_output;
  TextSink& out = s.PrinterChoice > 0 ? platform.printer
                  : listing           ? *listing
                                      : static_cast<TextSink&>(no_output);

  // Detection and printer set-up.
  DetectProgramKind(s.ProgramKeyword, s.LineCounter, *source, console, platform.keyboard);
  const SelectionContext selection{console, platform.keyboard, platform.files, s.SavedDirectory};
  s.PrinterChoice = SelectPrinter(s.PrinterChoice, s.Codes, out, selection);
  if (s.PrinterChoice != 0) {
    PrintHeading(s.SourceName, source->Modified(), platform.clock.Now(), s.Codes, out);
  }

  // The two passes.
  if (!DeclarationPass(s, *source, console, platform.keyboard)) {
    // Stopped at the routine limit: files closed, no index, directory left as it is.
    source.reset();
    CommitOutputs({&platform.printer, listing.get(), copy.get()});
    return kExitDone;
  }
  ListingPass(s, *source, out, copy.get(), console);

  // End.
  source.reset();
  if (IsBuiltInProfile(s.PrinterChoice)) platform.printer.Put(kFormFeed);
  if (s.PrinterChoice != 0) {
    PrintIndex(s.NextRoutine, s.PrinterChoice, s.RoutineTable, s.RoutineNumbers, out);
  }
  if (!platform.files.EnterDirectory(s.SavedDirectory)) {
    throw IoError("cannot return to directory", s.SavedDirectory, "it cannot be entered");
  }
  CommitOutputs({&platform.printer, listing.get(), copy.get()});
  return kExitDone;
}

}  // namespace listovane
