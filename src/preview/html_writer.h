// The HTML back end: one self-contained page with one sheet per printed page at its
// real size, every run placed where the head printed it, printable from a browser
// one sheet to a page. In the dot look the text stays, invisible, for selecting and
// finding.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "preview/file_io.h"
#include "preview/html_dots.h"
#include "preview/sheet_geometry.h"
#include "preview/sheet_layout.h"

namespace listovane::preview {

// What the head of the page says of all the sheets: the form lengths other than
// 11 in, which get page sizes of their own, and in the dot look the glyphs drawn.
struct HtmlSummary {
  explicit HtmlSummary(Look drawn) : look(drawn) {}
  void Add(const Sheet& sheet);

  Look look;
  std::set<int> other_lengths;
  DotGlyphSet glyphs;
};

// The page up to its first sheet: the head with its style sheet, and in the dot look
// the glyph definitions. `title` names the stream (its file name).
void AppendHtmlHead(const HtmlSummary& summary, std::string_view title, std::string& out);
// The sheet numbered `number` (from 1).
void AppendHtmlSheet(const Sheet& sheet, int number, Look look, std::string& out);
constexpr std::string_view kHtmlEnd = "</body>\n</html>\n";

// The whole HTML document of `sheets`, drawn in `look`.
std::string RenderHtml(const std::vector<Sheet>& sheets, std::string_view title, Look look);

// Writes the page to `path` as the sheets come: they wait in an unnamed temporary
// file, since the head that comes first depends on every sheet. The file is opened at
// once and filled at the end; it takes its place when the caller commits it
// (CommitFiles), and not at all when the run fails first. PreviewError when a file
// cannot be written.
class HtmlWriter : public SheetSink {
 public:
  HtmlWriter(std::string path, std::string title, Look look);

  void TakeSheet(const Sheet& sheet) override;
  // Writes the file: the head, the sheets, the end.
  void Finish();
  // The file, to be committed once every output is finished.
  OutputFile& file() { return out_; }

 private:
  std::string path_;
  std::string title_;
  HtmlSummary summary_;
  int number_ = 0;
  OutputFile out_;  // opened at once, so that a file that cannot be written is named first
  SpillFile body_;
};

}  // namespace listovane::preview
