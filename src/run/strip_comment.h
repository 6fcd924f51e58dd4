// Removal of one kind of comment, "(*" to "*)" or "{" to "}", from a line, with the
// comment still open at the line's end remembered in comment_state.
#pragma once

#include <string_view>

#include "run/settings.h"
#include "text/bounded.h"
#include "text/mark_bytes.h"
#include "text/open_comment.h"
#include "text/printed_line.h"

namespace listovane {

constexpr std::string_view kParenOpen = "(*";
constexpr std::string_view kBraceOpen = "{";

// Removes every comment opened by `open_mark` ("(*" or "{") from `line` into `result`.
// `comment_state` holds the kind of comment still open at the end of the last line
// handled; both kinds share it. `line` may be the same string as `result`.
void StripComment(std::string_view open_mark, OpenComment& comment_state, const SourceLine& line,
                  SourceLine& result);

// Owns the comment state of the listing pass: strips both kinds of comment from each
// line in turn, "{" first in the copy modes without brace comments and "(*" first in
// every other mode; the order matters where one kind of comment holds the other's
// opening mark.
class CommentStripper {
 public:
  explicit CommentStripper(CopyMode copy_mode)
      : braces_first_(copy_mode == CopyMode::kWithoutBraceComments ||
                      copy_mode == CopyMode::kWithoutComments) {}

  // `stripped_line` becomes `current_line` without its comments. `marks` are those of
  // `current_line`: a line without a kind's opening mark, while no comment of that kind
  // is open, is taken as it is without a search.
  // Inline: most lines hold no comment and none is open, and are taken as they are.
  // `current_line` is the line as read, no longer than a source line.
  void Strip(const PrintedLine& current_line, MarkBytes marks, SourceLine& stripped_line) {
    // The printed line's bytes may be read as a line in a reader's buffer may.
    stripped_line.AssignPadded(current_line.view());
    if (comment_state_ == OpenComment::kNone && !marks.Has(MarkBytes::kBraceOpen) &&
        !marks.HasAll(MarkBytes::kParen | MarkBytes::kStar)) {
      return;
    }
    StripMarked(marks, stripped_line);
  }

  // The comment still open after the last line.
  OpenComment comment_state() const { return comment_state_; }

 private:
  // Strips `stripped_line`, which holds the line, in place.
  void StripMarked(MarkBytes marks, SourceLine& stripped_line);

  bool braces_first_;
  OpenComment comment_state_ = OpenComment::kNone;
};

}  // namespace listovane
