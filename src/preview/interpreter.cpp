// The main loop of the interpreter: text bytes become characters, control codes
// move the head and switch modes, escape sequences go to their family's reader.
#include "preview/interpreter.h"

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

}  // namespace

Document Interpret(std::string_view stream, CommandSet set, Encoding encoding) {
  Document document;
  PrintHead head(document);
  StreamReader in(stream);
  while (!in.AtEnd()) {
    const size_t pos = in.position();
    const uint8_t byte = static_cast<uint8_t>(stream[pos]);
    // A whole UTF-8 sequence is text even where its bytes fall in Epson's 80 to 9F.
    const bool text_sequence = encoding == Encoding::kUtf8 && StartsUtf8Sequence(stream, pos);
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
      const DecodedCharacter decoded = DecodeCharacter(stream, pos, encoding);
      in.Skip(decoded.length);
      head.Print(decoded.character);
    }
  }
  head.Finish();
  return document;
}

}  // namespace listovane::preview
