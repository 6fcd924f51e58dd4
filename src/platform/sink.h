// A byte channel the run writes to: the printer, the listing file or the copy file.
// Bytes pass unchanged; a line end is CR LF. A failed write throws IoError.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace listovane {

// An output replaces what it stands for whole or not at all. When everything else of
// the run has succeeded, CommitOutputs (output_commit.h) calls Finish() on each output
// in the order printer, listing file, copy file, then TakePlace() on each, then
// CopyIntoPlace() on each, then Commit() on each, in that order; when a TakePlace() or
// CopyIntoPlace() fails, those that took their place give it back (GiveBackPlace()).
// Commit() alone does all of it for one output. An output that is destroyed without
// having been committed aborts itself: the run failed or stopped, and nothing of what
// it wrote may take the place of an earlier file.
//
// The writing helpers (Append, Put, EndLine, WriteLine, WriteRight and the room a line
// is put together in) are the same as calls of Write, in the same order with the same
// bytes, except that bytes which fit the output's own buffer without filling it go
// straight in, without a virtual call: an output that buffers shows the free part of
// its buffer through SetRoom. Everything that can fail (a full buffer written out)
// still happens inside Write, at the same byte as without the shortcut.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Pushes buffered bytes out; throws IoError when they cannot be written.
  virtual void Flush() {}
  // Does what can still fail before the output may take its place: the last bytes
  // written, a file closed, a printer command's input closed and its exit status 0.
  // May take time (a command runs to its end). Throws IoError.
  virtual void Finish() { Flush(); }
  // Gives the finished output its name, keeping what had it until Commit(): a new file
  // takes the place of the earlier one. Quick, since it runs with the terminating
  // signals held. Throws IoError, and then nothing of it has changed.
  virtual void TakePlace() {}
  // Writes what must go into the earlier file itself (a file that cannot be replaced),
  // after every output has taken its place. Throws IoError.
  virtual void CopyIntoPlace() {}
  // Undoes TakePlace(): the earlier file has its name again.
  virtual void GiveBackPlace() noexcept {}
  // Ends the commit: what TakePlace() kept of the earlier file goes. Called alone, it
  // takes the place and copies into it first. Throws IoError.
  virtual void Commit() {}
  // Gives the output up: a temporary file is removed; what went straight to a device is
  // pushed out as far as it goes; a running printer command is sent SIGTERM before its
  // input is closed. Never throws.
  virtual void Abort() noexcept {}

  // An empty piece may have no bytes behind it at all (a null data pointer): nothing
  // is copied from it.
  void Append(std::string_view bytes) {
    if (bytes.size() < Room()) {
      if (!bytes.empty()) std::memcpy(free_, bytes.data(), bytes.size());
      free_ += bytes.size();
    } else {
      Write(bytes);
    }
  }
  void Put(char byte) { Append(std::string_view(&byte, 1)); }
  void EndLine() { Append(kLineEnd); }
  void WriteLine(std::string_view bytes) {
    if (bytes.size() + kLineEnd.size() < Room()) {
      if (!bytes.empty()) std::memcpy(free_, bytes.data(), bytes.size());
      std::memcpy(free_ + bytes.size(), kLineEnd.data(), kLineEnd.size());
      free_ += bytes.size() + kLineEnd.size();
    } else {
      Write(bytes);
      Write(kLineEnd);
    }
  }
  // Writes `text` right-aligned in a field of `width` characters: width minus the
  // text's length blanks first, none when the field is not wider than the text.
  void WriteRight(std::string_view text, int width);

  // Where up to `size` bytes may be put directly, to be counted as written by Wrote:
  // in the output's buffer when that holds more than `size` bytes of room, else null
  // (the bytes then go through Write).
  char* RoomFor(size_t size) { return size < Room() ? free_ : nullptr; }
  // Counts the first `size` bytes put at RoomFor(n), size <= n, as written.
  void Wrote(size_t size) { free_ += size; }

  static constexpr std::string_view kLineEnd = "\r\n";

 protected:
  // The free part of the output's buffer, [free, end): bytes put there are taken as
  // written. The helpers never fill it, so the output's Write sees each full buffer.
  // Both null (the start) for an output that takes every byte through Write.
  void SetRoom(char* free, char* end) {
    free_ = free;
    end_ = end;
  }
  char* room_start() const { return free_; }

 private:
  size_t Room() const { return static_cast<size_t>(end_ - free_); }

  char* free_ = nullptr;
  char* end_ = nullptr;
};

// Receives and drops everything: the channel of a run that prints nothing.
class NullSink : public TextSink {
 public:
  void Write(std::string_view) override {}
};

}  // namespace listovane
