/*
 * Connects the run to its Linux process: standard streams, environment, clock and files.
 * HostSettings::FromEnvironment gathers the settings, HostPlatform builds its Parts from them, and
 * platform() hands those parts on as one Platform. The file system and the printer share one
 * RunFiles, so the files of the run are recorded in one place. Console text may wait in the buffer
 * of stdout, which is therefore flushed before the keyboard waits for input, before an error line
 * goes to standard error, and when the HostPlatform is destroyed.
 */
#include "platform/host.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/calendar.h"
#include "platform/host_files.h"
#include "platform/io_error.h"
#include "platform/output_file.h"
#include "platform/printer_command.h"
#include "platform/signal_cleanup.h"

namespace listovane {

namespace {

constexpr const char* kDefaultPrinter = "LPT1";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string StartDirectory() {
  // Of any depth: a directory deeper than PATH_MAX is read one level at a time.
  const std::unique_ptr<char, decltype(&::free)> path(::getcwd(nullptr, 0), &::free);
  if (!path) throw IoError::FromErrno("cannot read the current directory", ".");
  return path.get();
}

class HostConsole : public Console {
 public:
  // The base class is given true only for text that goes to a standard output that is a terminal;
  // the other two routes give false even when standard error is a terminal.
  explicit HostConsole(ConsoleRoute route)
      : Console(route == ConsoleRoute::kStandardOutput && ::isatty(STDOUT_FILENO) == 1),
        route_(route) {}

 protected:
  void Emit(std::string_view bytes) override {
    if (route_ == ConsoleRoute::kNowhere) return;
    std::fwrite(bytes.data(), 1, bytes.size(),
                route_ == ConsoleRoute::kStandardOutput ? stdout : stderr);
  }
  // Ignores the route, so errors show even with kNowhere. Flushing first keeps the error after the
  // text printed before it when both streams end at the same terminal.
  void EmitError(std::string_view line) override {
    std::fflush(stdout);
    std::fwrite(line.data(), 1, line.size(), stderr);
  }

 private:
  ConsoleRoute route_;
};

class HostKeyboard : public Keyboard {
 public:
  HostKeyboard() : terminal_(::isatty(STDIN_FILENO) == 1) {}

  int ReadByte() override {
    if (at_ == size_ && !Fill()) return kEndOfInput;
    return static_cast<unsigned char>(buffer_[at_++]);
  }

  int ReadKey() override {
    // Bytes that ReadByte left in the buffer were typed earlier and must be taken first. Input
    // that is not a terminal has no mode to change, so it is read as plain bytes.
    if (!terminal_ || at_ < size_) return ReadByte();
    std::fflush(stdout);
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) return ReadByte();
    termios raw = saved;
    // Without ICANON a key arrives before Enter is pressed, and without ECHO it is not shown. ISIG
    // is left alone, so Ctrl-C still raises its signal. VMIN 1 with VTIME 0 makes the read wait
    // for one byte without a time limit.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // A signal that ends the run while the key is awaited gives the terminal its mode back.
    RestoreTerminalOnSignal(STDIN_FILENO, saved, raw);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    unsigned char key = 0;
    ssize_t got;
    do {
      got = ::read(STDIN_FILENO, &key, 1);
    } while (got < 0 && errno == EINTR);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    // Must follow the tcsetattr that restores the mode: until then a signal still has a changed
    // terminal to put right.
    ForgetTerminalMode();
    if (got <= 0) return kEndOfInput;
    return key == '\n' ? kEnterKey : key;
  }

  // Counts the bytes up to the newline, which is consumed but not counted: "ab\r\n" returns 3 and
  // sets last to '\r'. On an empty line last keeps the caller's value. A line longer than the
  // buffer is taken in several runs, and last then comes from the latest run that was not empty.
  uint64_t SkipToLineEnd(int& last) override {
    uint64_t count = 0;
    for (;;) {
      if (at_ == size_ && !Fill()) return count;
      const char* const start = buffer_ + at_;
      const size_t buffered = size_ - at_;
      const void* const line_end = std::memchr(start, '\n', buffered);
      const size_t run =
          line_end ? static_cast<size_t>(static_cast<const char*>(line_end) - start) : buffered;
      if (run > 0) last = static_cast<unsigned char>(start[run - 1]);
      count += run;
      at_ += run;
      if (line_end) {
        ++at_;
        return count;
      }
    }
  }

  // Drops both the bytes buffered here and those the terminal still queues, so that keys typed
  // ahead do not answer a later question. Redirected input is kept, since dropped bytes could not
  // be read again.
  void Reattach() override {
    if (!terminal_) return;
    at_ = size_ = 0;
    ::tcflush(STDIN_FILENO, TCIFLUSH);
  }

 private:
  // Called when the buffer is used up, as it overwrites it. End of input and a read error both
  // leave it empty and return false; a read interrupted by a signal is repeated.
  bool Fill() {
    std::fflush(stdout);
    ssize_t got;
    do {
      got = ::read(STDIN_FILENO, buffer_, sizeof buffer_);
    } while (got < 0 && errno == EINTR);
    at_ = 0;
    size_ = got > 0 ? static_cast<size_t>(got) : 0;
    return size_ > 0;
  }

  bool terminal_;
  char buffer_[4096];
  size_t at_ = 0;
  size_t size_ = 0;
};

class HostClock : public Clock {
 public:
  explicit HostClock(std::optional<int64_t> epoch) : epoch_(epoch) {}
  DateTime Now() const override {
    // A fixed epoch, zero included, replaces the system time, so each call then gives the same
    // moment.
    const int64_t now = epoch_ ? *epoch_ : static_cast<int64_t>(std::time(nullptr));
    return LocalDateTime(now).value_or(DateTime{});
  }

 private:
  std::optional<int64_t> epoch_;
};

}  // namespace

HostSettings HostSettings::FromEnvironment() {
  HostSettings settings;
  const std::string start = StartDirectory();
  settings.start_directory = start;
  // If the open fails, the setting stays AT_FDCWD, and relative paths are then taken from the
  // current directory. The descriptor is left open on purpose, as the settings carry it.
  const int start_fd = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (start_fd >= 0) settings.start_directory_fd = start_fd;
  // Needs start_directory, set above, because a relative printer path is joined to it.
  settings.SetPrinter(Environment("LISTOVANE_PRINTER"));
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string name = std::string("LISTOVANE_DRIVE_") + letter;
    std::string dir = Environment(name.c_str());
    if (dir.empty()) continue;
    // Made absolute now, so that the drive keeps its meaning after the run changes directory.
    if (dir[0] != '/') dir = start + "/" + dir;
    settings.drives[letter] = dir;
  }
  settings.encoding = EncodingSettingFrom(Environment("LISTOVANE_ENCODING"));
  settings.keywords = KeywordCaseFrom(Environment("LISTOVANE_KEYWORDS"));
  settings.source_date_epoch = SourceDateEpoch(Environment("SOURCE_DATE_EPOCH"));
  return settings;
}

// All three fields are cleared first, so a second call leaves nothing of the earlier printer. With
// the start directory "/work", "out/lp" gives the path "/work/out/lp" and keeps "out/lp" as given,
// while "|lpr" sets just the command "lpr". The default makes the text non-empty before its first
// character is read.
void HostSettings::SetPrinter(const std::string& value) {
  const std::string printer = value.empty() ? kDefaultPrinter : value;
  printer_command.reset();
  printer_path.clear();
  printer_given.clear();
  if (printer[0] == '|') {
    printer_command = printer.substr(1);
  } else {
    printer_path = printer[0] == '/' ? printer : start_directory + "/" + printer;
    printer_given = printer;
  }
}

std::string HostSettings::PrinterName() const {
  return printer_command ? "|" + *printer_command : printer_path;
}

std::unique_ptr<TextSink> MakePrinter(const HostSettings& settings, RunFiles& files) {
  // Both printers start at the first byte printed: a run that prints nothing never
  // creates the file or starts the command.
  if (settings.printer_command) {
    return std::make_unique<PrinterCommand>(*settings.printer_command, settings.start_directory,
                                            settings.start_directory_fd);
  }
  return std::make_unique<OutputFile>(
      settings.printer_path, FileRole::kPrinter, files, /*lazy=*/true,
      OutputOrigin{settings.start_directory_fd, settings.printer_given});
}

struct HostPlatform::Parts {
  // Declared first: the file system and the printer refer to it.
  RunFiles run_files;
  // Members are built in the order of their declaration and destroyed in reverse, so run_files
  // exists before files and printer take it and outlives both.
  explicit Parts(const HostSettings& settings)
      : console(settings.console),
        files(settings.drives, run_files),
        clock(settings.source_date_epoch),
        printer(MakePrinter(settings, run_files)) {}
  HostConsole console;
  HostKeyboard keyboard;
  HostFileSystem files;
  HostClock clock;
  std::unique_ptr<TextSink> printer;
};

HostPlatform::HostPlatform(const HostSettings& settings)
    : parts_(std::make_unique<Parts>(settings)),
      encoding_(settings.encoding),
      keywords_(settings.keywords) {}

HostPlatform::~HostPlatform() { std::fflush(stdout); }

RunFiles& HostPlatform::run_files() { return parts_->run_files; }

Platform HostPlatform::platform(std::vector<std::string> arguments) {
  return platform(std::move(arguments), *parts_->printer);
}

// The printer built in Parts is not used by this Platform; as it starts at its first byte, it then
// creates no file and runs no command.
Platform HostPlatform::platform(std::vector<std::string> arguments, TextSink& printer) {
  return Platform{parts_->console, parts_->keyboard,     parts_->files, parts_->clock,
                  printer,         std::move(arguments), encoding_,     keywords_};
}

}  // namespace listovane
