// The output of one listing line with its nesting annotation: after the line with the
// printer's tab, on a line of its own, or right-aligned to column 76 in the listing file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/line_buffer.h"
#include "platform/sink.h"
#include "printer/annotation_layout.h"
#include "printer/output_channel.h"
#include "printer/printer_codes.h"
#include "text/bounded.h"
#include "text/printed_line.h"

namespace listovane {

namespace output_line_detail {

inline constexpr size_t kChunk = 16;
// The listing file's widest field, in whole chunks of blanks.
inline constexpr size_t kBlankChunks = (kAnnotationColumn + kChunk - 1) / kChunk;
inline constexpr std::array<char, kChunk> kBlankChunk = [] {
  std::array<char, kChunk> blanks{};
  blanks.fill(' ');
  return blanks;
}();
// The most bytes WriteWithAnnotationAfter puts down for a line it takes: the line, its
// last chunk, the blanks' chunks, the annotation's chunks and the line end.
inline constexpr size_t kLongestAfter = LineBuffer::kLongestLine + kChunk + kBlankChunks * kChunk +
                                        SourceLine::kCapacity + kChunk + TextSink::kLineEnd.size();

// The listing file's line with its annotation right-aligned after it (AppendRight with
// a field of kAnnotationColumn minus `line_length`), put together straight in `out`'s
// buffer through one pointer, 16 bytes at a time: both texts are padded. False, with
// nothing written, for a line longer than the buffer of a laid-out line takes or when
// `out`'s buffer has no room for the longest such line.
inline bool WriteWithAnnotationAfter(const PrintedLine& current_line, const SourceLine& text,
                                     uint8_t line_length, TextSink& out) {
  const auto length = static_cast<size_t>(current_line.length());
  if (length > LineBuffer::kLongestLine) return false;
  char* const start = out.RoomFor(kLongestAfter);
  if (start == nullptr) return false;
  const char* const line = current_line.padded_data();
  for (size_t i = 0; i < length; i += kChunk) std::memcpy(start + i, line + i, kChunk);
  char* to = start + length;
  const int blanks = kAnnotationColumn - line_length - text.length();
  if (blanks > 0) {
    for (size_t i = 0; i < static_cast<size_t>(blanks); i += kChunk) {
      std::memcpy(to + i, kBlankChunk.data(), kChunk);
    }
    to += blanks;
  }
  const auto text_length = static_cast<size_t>(text.length());
  for (size_t i = 0; i < text_length; i += kChunk) {
    std::memcpy(to + i, text.padded_data() + i, kChunk);
  }
  to += text_length;
  std::memcpy(to, TextSink::kLineEnd.data(), TextSink::kLineEnd.size());
  out.Wrote(static_cast<size_t>(to - start) + TextSink::kLineEnd.size());
  return true;
}

}  // namespace output_line_detail

// OutputLine for a line of any annotation, laid out piece by piece.
void OutputLaidOutLine(OutputChannel channel, const PrintedLine& current_line,
                       const LineAnnotation& annotation, uint8_t line_length,
                       const PrinterCodes& codes, TextSink& out);

// Writes `current_line` and its annotation to `out`, laid out for `channel`.
// `line_length` is the line's length as read, before codes were inserted.
//
// Inline for the most common lines, one without an annotation on either channel, and one
// with its annotation after it in the listing file: copied straight into the channel's
// buffer where that has room.
inline void OutputLine(OutputChannel channel, const PrintedLine& current_line,
                       const LineAnnotation& annotation, uint8_t line_length,
                       const PrinterCodes& codes, TextSink& out) {
  if (annotation.mode == AnnotationMode::kNone) {
    if (LineBuffer::WriteLine(current_line, out)) return;
  } else if (channel == OutputChannel::kListingFile &&
             annotation.mode == AnnotationMode::kSameLine &&
             output_line_detail::WriteWithAnnotationAfter(current_line, annotation.text,
                                                          line_length, out)) {
    return;
  }
  OutputLaidOutLine(channel, current_line, annotation, line_length, codes, out);
}

}  // namespace listovane
