#include "run/run.h"

#include <memory>
#include <new>
#include <optional>
#include <string>

#include "platform/io_error.h"
#include "platform/output_commit.h"
#include "printer/builtin_profiles.h"
#include "printer/heading.h"
#include "printer/profiles.h"
#include "run/copy_scan.h"
#include "run/detect_program_kind.h"
#include "run/passes.h"
#include "run/run_state.h"
#include "run/setup.h"
#include "run/source_encoding.h"
#include "text/control_bytes.h"

namespace listovane {

namespace {

bool IsBuiltInProfile(int choice) { return choice >= 1 && choice <= kBuiltinProfileCount; }

// The run from its output files on; `listed` gets the source's absolute path.
int ListSettled(const Platform& platform, SetupResult setup, const std::string& saved_directory,
                Questions& questions, std::string& listed) {
  Console& console = platform.console;
  RunState state;
  state.saved_directory = saved_directory;
  state.settings = std::move(setup.settings);
  listed = platform.files.AbsolutePath(state.settings.source_name);
  const bool to_printer = state.settings.channel == OutputChannel::kPrinter;
  std::unique_ptr<TextReader> source = std::move(setup.source);
  // Source lines are read with their tabs expanded, so that the printout keeps the
  // source's indentation and the printer never meets a tab of the source; a UTF-8
  // source reaches the printer in its code page.
  const EncodingDecision encoding = DecideEncoding(*source, platform.encoding);
  if (encoding.replaced > 0) {
    console.WriteLine(std::to_string(encoding.replaced) +
                      " characters have no code page 437 form and print as ?");
  }
  source->SetDecoding(LineDecoding{.expand_tabs = true, .utf8 = encoding.utf8});

  // Output files, beside the source unless their names place them elsewhere.
  std::unique_ptr<TextSink> copy;
  std::unique_ptr<TextSink> listing;
  // They replace earlier files of their names only when the run ends by itself: until
  // then an output that is given up (a failure) takes nothing of the user's with it.
  // Without a copy mode (0, or a number above 3) no copy is written: an earlier copy stays.
  if (WritesCopy(state.settings.copy_mode)) {
    copy = platform.files.Create(state.settings.copy_name, FileRole::kCopy);
  }
  if (!to_printer) listing = platform.files.Create(state.settings.listing_name, FileRole::kListing);
  // The channel is fixed by setup; a re-entered choice can only turn it off (0).
  TextSink& channel = to_printer ? platform.printer : *listing;

  // Detection and printer set-up. The keyword stage reads along with detection and both
  // passes, from each start of the source on.
  KeywordStage keywords(platform.keywords);
  const Detection detected = DetectProgramKind(*source, keywords, console, questions);
  state.program_keyword = detected.program_keyword;
  const SelectionContext selection{console, platform.keyboard, platform.files,
                                   state.saved_directory};
  // The choice 0 writes nothing to the channel, not even set-up strings.
  state.printer_choice =
      SelectPrinter(state.settings.printer_choice, state.codes, channel, selection);
  // Whether anything is printed is decided here, once: not with the choice 0, nor when a
  // re-entered choice turned printing off. Then the channel gets nothing from here on.
  const bool printing = state.printer_choice != 0;
  NullSink no_output;
  TextSink& out = printing ? channel : no_output;
  // The Epson command set takes the bytes 80 to 9F as control codes: there a converted
  // letter of them prints without its accent, in every line read from now on (the lines
  // detection read are behind) and in the heading's file name.
  const bool unaccented = UsesEpsonCommands(state.printer_choice);
  if (unaccented && encoding.utf8) {
    source->SetDecoding(LineDecoding{.expand_tabs = true, .utf8 = true, .unaccented = true});
  }
  if (printing) {
    PrintHeading(state.settings.source_name, NameForm{platform.encoding, unaccented},
                 source->Modified(), platform.clock.Now(), state.codes, out);
  }

  // The two passes.
  const std::optional<int64_t> declaration_end =
      DeclarationPass(detected.line_counter, state.routines, *source, keywords, console, questions);
  if (!declaration_end) {
    // Stopped at the routine limit: files closed, no index, directory left as it is.
    source->CheckUnchanged();
    source.reset();
    CommitOutputs({&platform.printer, listing.get(), copy.get()});
    return kExitDone;
  }
  state.declaration_end = *declaration_end;
  ListingPass(state, ListingOutput{.printing = printing, .channel = out, .copy = copy.get()},
              *source, keywords, console);

  // End. What was listed is the file as it was opened, or nothing is committed.
  source->CheckUnchanged();
  source.reset();
  if (to_printer && IsBuiltInProfile(state.printer_choice)) platform.printer.Put(kFormFeed);
  if (printing) state.routines.PrintReport(state.settings.channel, out);
  if (!platform.files.EnterDirectory(state.saved_directory)) {
    throw IoError("cannot return to directory", state.saved_directory, "it cannot be entered");
  }
  CommitOutputs({&platform.printer, listing.get(), copy.get()});
  return kExitDone;
}

}  // namespace

int Run(const Platform& platform) {
  // Start-up.
  ShowTitle(platform.console);
  const std::string saved_directory = platform.files.CurrentDirectory();
  SetupResult setup = RunSetup(platform.arguments, saved_directory, platform.console,
                               platform.keyboard, platform.files);
  if (!setup.source) return kExitDone;
  ConsoleQuestions questions(platform.console, platform.keyboard);
  return ListSource(platform, std::move(setup), saved_directory, questions);
}

int ListSource(const Platform& platform, SetupResult setup, const std::string& saved_directory,
               Questions& questions) {
  std::string listed;
  try {
    return ListSettled(platform, std::move(setup), saved_directory, questions, listed);
  } catch (const std::bad_alloc&) {
    if (listed.empty()) throw;
    throw IoError("cannot list", listed, "out of memory");
  }
}

}  // namespace listovane
