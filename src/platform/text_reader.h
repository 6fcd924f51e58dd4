// Reads a text file line by line as DOS text: a line ends at LF, CR LF or a lone CR and
// a Ctrl-Z (1A) ends the file. A line is read as raw bytes, whole up to kLongLineHead
// bytes and in pieces beyond, so that a line of any length takes bounded memory; turning
// it into the characters the listing works on (and cutting it) is the separate step of
// decode_line.h.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/line_stop.h"
#include "text/bounded.h"
#include "text/control_bytes.h"
#include "text/decode_line.h"
#include "text/mark_bytes.h"
#include "text/printed_line.h"
#include "text/read_slack.h"

namespace listovane {

// Raw bytes of an open file, from its start.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `buffer`; 0 at the end. Throws IoError on a read failure.
  virtual size_t Read(char* buffer, size_t size) = 0;
  // Back to the first byte. Throws IoError when that fails.
  virtual void Rewind() = 0;
  // The time of the last change, in local time; empty when it cannot be read.
  virtual std::optional<DateTime> Modified() const = 0;
  // Throws IoError, naming the file, when it has changed since it was opened (its
  // size or its time of change): a listing made of two readings that differ would be
  // neither file.
  virtual void CheckUnchanged() const {}
};

// The marks of a line that NextLine read, from the reader's own search for its end where
// that saw all of its bytes.
struct LineMarks {
  // Of the raw line's bytes, whole; empty for a line that meets the buffer's end, spans
  // two reads or that a Ctrl-Z stops, whose bytes the search did not see at once.
  std::optional<MarkBytes> raw;
  // Of the decoded line: `raw` when the line passes as it is and is not cut, else found
  // by a scan of the decoded characters.
  MarkBytes line;
};

class TextReader {
 public:
  // A line longer than this is handed out in pieces: its first kLongLineHead bytes as the
  // line read, which hold every character the listing keeps of it (at most four bytes
  // each, a byte-order mark besides), then the rest through NextLinePiece.
  static constexpr size_t kLongLineHead = size_t{64} * 1024;

  explicit TextReader(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}

  // True when no further line can be read: the bytes are used up or a Ctrl-Z is next.
  // The rest of a long line not taken is passed over first.
  bool AtEnd();
  // Reads the next line, without its line end; false at the end, where no line is read.
  // The rest of a long line that was not taken piece by piece is passed over first.
  // `line` is the line whole, or for a line longer than kLongLineHead its first
  // kLongLineHead bytes (LineGoesOn() then tells that more of it follows). It views the
  // line's bytes in the reader's buffer (for a line that spans two reads, ends the buffer
  // or goes on, the reader's own copy of them): it stays valid until the next line or
  // bytes are read or the reader is rewound; AtEnd and NextLinePiece keep it.
  bool NextRawLine(std::string_view& line) {
    std::optional<MarkBytes> unused;
    return NextRawLineOf<false>(line, unused);
  }
  // NextRawLine that also gives the marks of the line's bytes, found by the same search,
  // for a line that lies wholly in the buffer (it is then padded, see text/read_slack.h,
  // and readable SourceLine::kWholeCopy from its start); for any other line `marks` is
  // empty.
  bool NextRawLine(std::string_view& line, std::optional<MarkBytes>& marks) {
    return NextRawLineOf<true>(line, marks);
  }
  // True after a line was read of which more bytes follow than it gave: until
  // NextLinePiece has taken them, or the next line is read.
  bool LineGoesOn() const { return line_goes_on_; }
  // The next bytes of the line read last that it did not give, as they lie in the
  // buffer: true with `piece` (never empty) while they last, then false, with the line's
  // end taken. `piece` stays valid until the next piece, line or bytes are read.
  bool NextLinePiece(std::string_view& piece);
  // Reads the next line whole, without its line end, into `line` in place of what it
  // held, a long line with all its pieces: for a reader that needs every line whole,
  // whatever it costs. The string's capacity is reused, so a warmed-up string is not reallocated.
  // Reading at the end gives an empty line.
  void ReadRawLine(std::string& line);
  // The next bytes of the file as they are, up to a Ctrl-Z: the rest of the buffer,
  // refilled first when it is used up; empty at the end. For a scan of the whole file
  // that needs no lines; a line read after it does not count as the file's first.
  std::string_view ReadRawBytes();
  // True when the line read last began at the first byte of the file (since it was
  // opened or rewound): where a byte-order mark may stand.
  bool LastLineWasFirst() const { return lines_read_ == 1; }

  // How raw lines become characters in ReadLine and Decode; byte for byte, without
  // tab expansion, until it is set.
  void SetDecoding(const LineDecoding& decoding) { decoding_ = decoding; }
  const LineDecoding& decoding() const { return decoding_; }
  // The characters of `raw`, the line read last, by the reader's decoding: at most
  // `keep` (and at most the line's capacity) of them.
  template <typename Line>
  void Decode(std::string_view raw, Line& line, size_t keep = kReadCapacity<Line>) const {
    DecodeLine(raw, decoding_, LastLineWasFirst(), line, keep);
  }
  // Reads the next line and decodes it: NextRawLine into `raw`, then Decode into `line`.
  // False at the end, with both empty.
  template <size_t N>
  bool NextLine(std::string_view& raw, Bounded<N>& line, size_t keep = N) {
    if (!NextRawLine(raw)) {
      raw = {};
      line.clear();
      return false;
    }
    // Without a tab or a byte above 7F the line passes as it is, whatever the decoding.
    if (last_line_plain_) {
      line.Assign(raw.substr(0, std::min(keep, N)));
    } else {
      Decode(raw, line, keep);
    }
    return true;
  }
  // NextLine that also gives the marks of the raw line and of the decoded one, into a
  // Bounded text or the printed line. Always inline: a pass's loop runs it once a line,
  // and a call would put the line and its marks through memory.
  template <typename Line>
  [[gnu::always_inline]] bool NextLine(std::string_view& raw, Line& line, LineMarks& marks,
                                       size_t keep = kReadCapacity<Line>) {
    const size_t kept = std::min(keep, kReadCapacity<Line>);
    LineStop stop;
    if (!TakeBufferedLine<true>(raw, stop)) [[unlikely]] {
      return NextLineSlow(raw, line, marks, keep);
    }
    marks.raw = stop.marks();
    if (stop.odd()) {
      Decode(raw, line, keep);
      marks.line = MarkBytes(line);
      return true;
    }
    // Passing as it is, the line holds the raw bytes, and when it is not cut, their marks
    // are its own. It lies in the buffer, padded (see text/read_slack.h) and readable
    // kWholeCopy bytes from its start.
    line.AssignPadded(raw.substr(0, kept));
    marks.line = raw.size() <= kept ? stop.marks() : MarkBytes(line);
    return true;
  }
  // Reads the next line and decodes it; at the end an empty line.
  template <size_t N>
  void ReadLine(Bounded<N>& line, size_t keep = N) {
    std::string_view raw;
    NextLine(raw, line, keep);
  }

  // Back to the first byte, after a check that the file has not changed.
  void Rewind();
  std::optional<DateTime> Modified() const { return source_->Modified(); }
  // Throws IoError when the file has changed since it was opened.
  void CheckUnchanged() const { source_->CheckUnchanged(); }

 private:
  // Takes the common line, which lies wholly in the buffer with its line end and at least
  // one byte after it, into `line`, with `stop` as the search for its end found it
  // (the marks with kFindMarks); false, with nothing taken, for any other line. It leaves
  // last_line_plain_ to the caller, which may not need it.
  template <bool kFindMarks>
  bool TakeBufferedLine(std::string_view& line, LineStop& stop);
  // NextLine with marks for a line that TakeBufferedLine does not take.
  template <typename Line>
  [[gnu::noinline]] bool NextLineSlow(std::string_view& raw, Line& line, LineMarks& marks,
                                      size_t keep);
  // NextRawLine, with the marks of the line's bytes when kFindMarks: inline, for the
  // common line that lies wholly in the buffer; NextRawLineSlow reads the others.
  template <bool kFindMarks>
  bool NextRawLineOf(std::string_view& line, std::optional<MarkBytes>& marks);
  // NextRawLineOf after a line that goes on (its rest is passed over first), and for a
  // line that a Ctrl-Z stops or that comes close to the buffer's end, without marks.
  template <bool kFindMarks>
  bool NextRawLineSlow(std::string_view& line, std::optional<MarkBytes>& marks);
  // The next byte without consuming it, or -1 at the end.
  int Peek();
  void Fill();
  // The offset from at_ of the first LF, CR or Ctrl-Z in the buffered bytes, or the
  // number of bytes buffered after at_ when none of them is there. `plain`: no tab and
  // no byte above 7F lies before it.
  size_t ScanToStop(bool& plain) const;
  // NextRawLine where the line or its line end meets the buffer's end, or a Ctrl-Z
  // stops it: the rules of the line ends kept through a refill.
  bool NextRawLineAtBufferEnd(std::string_view& line);
  // Appends the rest of the line in hand to `line`, through as many reads as it spans,
  // and takes its line end; stops when `line` holds kLongLineHead bytes and more of the
  // line follows, which then goes on.
  void FinishLine(std::string& line);
  // Takes the line end at at_ (a LF, CR LF or lone CR), or a Ctrl-Z that ends the file.
  void TakeLineEnd();
  // Passes over what is left of a line that goes on, and its line end.
  void SkipRestOfLine();

  // The two bytes of a CR LF as one load of them reads them.
  static constexpr uint16_t kCrLf = std::bit_cast<uint16_t>(std::array<char, 2>{'\r', '\n'});
  static constexpr size_t kBufferSize = size_t{64} * 1024;
  // A line that lies in the buffer is never longer than a head.
  static_assert(kLongLineHead >= kBufferSize);
  // Past the buffered bytes: the read slack (see text/read_slack.h), and room for a copy
  // of a line kWholeCopy bytes from its start; the first of them is a LF that Fill puts
  // there, so a search for a line's end stops there at the latest.
  static constexpr size_t kScanSlack = SourceLine::kWholeCopy + kReadSlack;
  std::unique_ptr<ByteSource> source_;
  std::array<char, kBufferSize + kScanSlack> buffer_{};
  size_t at_ = 0;
  size_t size_ = 0;
  bool ended_ = false;            // the bytes are used up, or a Ctrl-Z was met
  size_t lines_read_ = 0;         // since the file was opened or rewound
  bool last_line_plain_ = false;  // the line read last holds no tab and no byte above 7F
  bool line_goes_on_ = false;     // the line read last has bytes not yet taken
  LineDecoding decoding_;
  // A line that spans two reads or ends the buffer, or the head of a long line, kept apart.
  std::string spanning_;
};

// Most lines lie wholly in the buffer, with their line end and at least one byte after
// it, and are handed out where they are: nothing refills the buffer before the next read.
// The search for such a line's end sees all of its bytes and finds their marks on the way.
// A line that a Ctrl-Z stops, or that comes closer to the buffer's end, is read by
// NextRawLineSlow, without marks.
template <bool kFindMarks>
inline bool TextReader::TakeBufferedLine(std::string_view& line, LineStop& stop) {
  // After a Ctrl-Z, at_ is at it or at the end of the bytes: the search below then stops
  // at once and leaves the line to the slow path, with no test of ended_.
  if (line_goes_on_ || at_ >= size_) return false;
  const char* const start = buffer_.data() + at_;
  const size_t count = size_ - at_;
  stop = FindLineStop<kFindMarks>(start, count);
  if (stop.at + 2 >= count || stop.ctrl_z()) return false;
  ++lines_read_;
  line = std::string_view(start, stop.at);
  // Past the line end: two bytes for a CR LF, which a look at both finds, else one.
  uint16_t line_end;
  std::memcpy(&line_end, start + stop.at, sizeof line_end);
  at_ += stop.at + (line_end == kCrLf ? 2 : 1);
  return true;
}

template <bool kFindMarks>
inline bool TextReader::NextRawLineOf(std::string_view& line, std::optional<MarkBytes>& marks) {
  LineStop stop;
  if (TakeBufferedLine<kFindMarks>(line, stop)) {
    last_line_plain_ = !stop.odd();
    if constexpr (kFindMarks) marks.emplace(stop.marks());
    return true;
  }
  return NextRawLineSlow<kFindMarks>(line, marks);
}

template <typename Line>
bool TextReader::NextLineSlow(std::string_view& raw, Line& line, LineMarks& marks, size_t keep) {
  constexpr size_t kCapacity = kReadCapacity<Line>;
  if (!NextRawLineSlow<true>(raw, marks.raw)) {
    raw = {};
    line.clear();
    marks.line = MarkBytes();
    return false;
  }
  if (last_line_plain_) {
    // Passing as it is and not cut, the line holds exactly the raw bytes: their marks
    // are its own, when the reader found them. A line with them lies in the buffer,
    // padded (see text/read_slack.h) and readable kWholeCopy bytes from its start.
    if (marks.raw) {
      line.AssignPadded(raw.substr(0, std::min(keep, kCapacity)));
    } else {
      line.Assign(raw.substr(0, std::min(keep, kCapacity)));
    }
    marks.line =
        raw.size() <= std::min(keep, kCapacity) && marks.raw ? *marks.raw : MarkBytes(line);
  } else {
    Decode(raw, line, keep);
    marks.line = MarkBytes(line);
  }
  return true;
}

inline int TextReader::Peek() {
  if (ended_) return -1;
  if (at_ == size_) Fill();
  if (ended_) return -1;
  if (buffer_[at_] == kCtrlZ) {
    ended_ = true;
    return -1;
  }
  return static_cast<unsigned char>(buffer_[at_]);
}

}  // namespace listovane
