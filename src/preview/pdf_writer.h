// The PDF back end, through cairo: one page per sheet at its real size, the text
// drawn in a monospace font found through fontconfig or as the pins' dots (with the
// text invisible over them), selectable and searchable either way.
// A build without cairo has the same interface and refuses at run time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "preview/sheet_geometry.h"
#include "preview/sheet_layout.h"

namespace listovane::preview {

class OutputFile;

constexpr const char* kDefaultFontFamily = "DejaVu Sans Mono";

// Whether this build can write PDF.
bool PdfSupported();

struct PdfSettings {
  std::string title;                             // the document's title: the stream's name
  std::string font_family = kDefaultFontFamily;  // looked up through fontconfig
  std::string creation_date;  // "YYYY-MM-DDThh:mm:ss"; empty: the time of writing
  Look look = Look::kType;
  Paper paper = Paper::kLetter;
  // Each page the sheet itself, as long as its form, instead of a page of `paper`.
  bool pages_follow_forms = false;
  std::string creator = "listovane-preview";  // the program named as the PDF's creator
};

// Takes a PDF's bytes, in order; what it throws ends the writing and is thrown on.
using PdfBytes = std::function<void(std::string_view bytes)>;

// Writes a PDF to `path` ("-": standard output) as the sheets come, a page each: the file is
// opened when the writer is, and each sheet is drawn and written out when it is taken; the
// file takes its place when the caller commits it (CommitFiles), and not at all when the
// run fails first. PreviewError when the file cannot be written or no font is found.
class PdfWriter : public SheetSink {
 public:
  PdfWriter(const std::string& path, const PdfSettings& settings);
  // The same PDF handed to `write` instead of a file; `name` names it in errors.
  PdfWriter(PdfBytes write, const std::string& name, const PdfSettings& settings);
  ~PdfWriter() override;
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  void TakeSheet(const Sheet& sheet) override;
  // Ends the document.
  void Finish();
  // The file to be committed once every output is finished; null for standard output
  // and for a PDF handed to a writer.
  OutputFile* file();

 private:
  struct State;
  // Starts the document.
  void Begin();
  std::unique_ptr<State> state_;
};

// Writes `sheets` to `path`, one page each.
void WritePdf(const std::vector<Sheet>& sheets, const std::string& path,
              const PdfSettings& settings);

// Frees the font and library caches, so that a leak checker sees a clean end.
void ReleasePdfResources();

}  // namespace listovane::preview
