// The main loop of the interpreter: text bytes become characters, control codes
// move the head and switch modes, escape sequences go to their family's reader.
#include "preview/interpreter.h"

#include <utility>
#include <vector>

#include "preview/escape_commands.h"
#include "preview/print_head.h"
#include "preview/stream_reader.h"
#include "text/control_bytes.h"

namespace listovane::preview {

namespace {

// Control codes both families read, with those of text/control_bytes.h.
constexpr uint8_t kSpace = 0x20;
constexpr uint8_t kDelete = 0x7F;
// Epson reads 80 to 9F as the control codes 00 to 1F, so 9B is an escape.
constexpr uint8_t kHighControlFirst = 0x80;
constexpr uint8_t kHighControlLast = 0x9F;

void Control(uint8_t code, StreamReader& in, PrintHead& head, CommandSet set) {
  PrintMode& mode = head.mode();
  switch (code) {
    case kBackspace:
      head.Backspace();
      break;
    case kTab:
      head.Tab();
      break;
    case kLineFeed:
    case kVerticalTab:  // no vertical stops are modelled: one line feed
      head.LineFeed();
      // Epson's line and form feeds also return the print position to the left
      // margin; the IBM family's keep its column.
      if (IsEpson(set)) head.ReturnToLeftMargin();
      break;
    case kFormFeed:
      head.FormFeed();
      if (IsEpson(set)) head.ReturnToLeftMargin();
      break;
    case kCarriageReturn:
      head.CarriageReturn();
      break;
    case kShiftOut:
      mode.wide_line = true;
      break;
    case kShiftIn:
      mode.condensed = true;
      break;
    case kDeviceControl2:
      mode.condensed = false;
      if (!IsEpson(set)) mode.elite = false;
      break;
    case kDeviceControl4:
      head.CancelWideLine();
      break;
    case kEscape:
      if (IsEpson(set)) {
        EpsonEscape(in, head, set);
      } else {
        IbmEscape(in, head, set);
      }
      break;
    default:  // bell, cancel and the rest print nothing
      break;
  }
}

// Collects the pages of a whole stream.
class DocumentPages : public PageSink {
 public:
  explicit DocumentPages(Document& document) : document_(document) {}
  void TakePage(Page&& page) override { document_.pages.push_back(std::move(page)); }

 private:
  Document& document_;
};

}  // namespace

void Interpret(StreamReader& in, CommandSet set, Encoding encoding, PageSink& pages) {
  PrintHead head(pages);
  // A character takes at most four bytes (a UTF-8 sequence).
  constexpr size_t kLongestCharacter = 4;
  while (!in.AtEnd()) {
    const std::string_view ahead = in.Peek(kLongestCharacter);
    const uint8_t byte = static_cast<uint8_t>(ahead[0]);
    // A whole UTF-8 sequence is text even where its bytes fall in Epson's 80 to 9F.
    const bool text_sequence = encoding == Encoding::kUtf8 && StartsUtf8Sequence(ahead, 0);
    if (!text_sequence && byte < kSpace) {
      in.Skip(1);
      Control(byte, in, head, set);
    } else if (!text_sequence && IsEpson(set) && byte >= kHighControlFirst &&
               byte <= kHighControlLast) {
      in.Skip(1);
      Control(byte - kHighControlFirst, in, head, set);
    } else if (byte == kDelete) {
      in.Skip(1);
    } else {
      const DecodedCharacter decoded = DecodeCharacter(ahead, 0, encoding);
      in.Skip(decoded.length);
      head.Print(decoded.character);
    }
  }
  head.Finish();
}

Document Interpret(std::string_view stream, CommandSet set, Encoding encoding) {
  Document document;
  DocumentPages pages(document);
  StreamReader in(stream);
  Interpret(in, set, encoding, pages);
  std::vector<Page>& all = document.pages;
  while (all.size() > 1 && all.back().runs.empty()) all.pop_back();
  return document;
}

}  // namespace listovane::preview
