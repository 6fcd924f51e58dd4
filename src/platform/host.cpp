#include "platform/host.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/host_files.h"
#include "platform/io_error.h"

namespace listovane {

namespace {

constexpr size_t kSinkBuffer = 64 * 1024;
constexpr const char* kDefaultPrinter = "LPT1";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string StartDirectory() {
  char buffer[4096];
  if (!::getcwd(buffer, sizeof buffer)) {
    throw IoError::FromErrno("cannot read the current directory", ".");
  }
  return buffer;
}

class HostConsole : public Console {
 public:
  HostConsole() : Console(::isatty(STDOUT_FILENO) == 1) {}

 protected:
  void Emit(std::string_view bytes) override { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }
  void EmitError(std::string_view line) override {
    std::fflush(stdout);
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
};

class HostKeyboard : public Keyboard {
 public:
  HostKeyboard() : terminal_(::isatty(STDIN_FILENO) == 1) {}

  int ReadByte() override {
    if (at_ == size_ && !Fill()) return kEndOfInput;
    return static_cast<unsigned char>(buffer_[at_++]);
  }

  int ReadKey() override {
    if (!terminal_ || at_ < size_) return ReadByte();
    std::fflush(stdout);
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) return ReadByte();
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    unsigned char key = 0;
    ssize_t n;
    do {
      n = ::read(STDIN_FILENO, &key, 1);
    } while (n < 0 && errno == EINTR);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    if (n <= 0) return kEndOfInput;
    return key == '\n' ? kEnterKey : key;
  }

  void Reattach() override {
    if (!terminal_) return;
    at_ = size_ = 0;
    ::tcflush(STDIN_FILENO, TCIFLUSH);
  }

 private:
  bool Fill() {
    std::fflush(stdout);
    ssize_t n;
    do {
      n = ::read(STDIN_FILENO, buffer_, sizeof buffer_);
    } while (n < 0 && errno == EINTR);
    at_ = 0;
    size_ = n > 0 ? static_cast<size_t>(n) : 0;
    return size_ > 0;
  }

  bool terminal_;
  char buffer_[4096];
  size_t at_ = 0;
  size_t size_ = 0;
};

class HostClock : public Clock {
 public:
  explicit HostClock(std::optional<long long> epoch) : epoch_(epoch) {}
  DateTime Now() const override {
    const time_t now = epoch_ ? static_cast<time_t>(*epoch_) : std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min};
  }

 private:
  std::optional<long long> epoch_;
};

}  // namespace

HostSettings HostSettings::FromEnvironment() {
  HostSettings settings;
  const std::string start = StartDirectory();
  settings.start_directory = start;
  std::string printer = Environment("LISTOVANE_PRINTER");
  if (printer.empty()) printer = kDefaultPrinter;
  if (printer[0] == '|') {
    settings.printer_command = printer.substr(1);
  } else {
    settings.printer_path = printer[0] == '/' ? printer : start + "/" + printer;
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string name = std::string("LISTOVANE_DRIVE_") + letter;
    std::string dir = Environment(name.c_str());
    if (dir.empty()) continue;
    if (dir[0] != '/') dir = start + "/" + dir;
    settings.drives[letter] = dir;
  }
  settings.encoding = EncodingSettingFrom(Environment("LISTOVANE_ENCODING"));
  const std::string epoch = Environment("SOURCE_DATE_EPOCH");
  bool digits = !epoch.empty() && epoch.size() <= 18;
  for (const char c : epoch) digits = digits && std::isdigit(static_cast<unsigned char>(c));
  if (digits) {
    // An instant the host calendar cannot show is ignored like any other bad value.
    const time_t instant = static_cast<time_t>(std::stoll(epoch));
    std::tm local{};
    if (::localtime_r(&instant, &local)) settings.source_date_epoch = instant;
  }
  return settings;
}

struct HostPlatform::Parts {
  // Declared first: the file system and the printer refer to it.
  FilesInUse in_use;
  explicit Parts(const HostSettings& settings)
      : files(settings.drives, in_use), clock(settings.source_date_epoch) {
    // Both printers start at the first byte printed: a run that prints nothing never
    // creates the file or starts the command.
    if (settings.printer_command) {
      auto printer_command =
          std::make_unique<PrinterCommand>(*settings.printer_command, settings.start_directory);
      command = printer_command.get();
      printer = std::move(printer_command);
    } else {
      printer = std::make_unique<FileSink>(settings.printer_path, /*lazy=*/true, &in_use);
    }
  }
  HostConsole console;
  HostKeyboard keyboard;
  HostFileSystem files;
  HostClock clock;
  std::unique_ptr<TextSink> printer;
  PrinterCommand* command = nullptr;  // the printer, when it is a command
};

HostPlatform::HostPlatform(HostSettings settings)
    : parts_(std::make_unique<Parts>(settings)), encoding_(settings.encoding) {}

HostPlatform::~HostPlatform() { std::fflush(stdout); }

Platform HostPlatform::platform(std::vector<std::string> arguments) {
  return Platform{parts_->console, parts_->keyboard, parts_->files, parts_->clock,
                  *parts_->printer, std::move(arguments), encoding_};
}

void HostPlatform::FinishPrinter() {
  if (parts_->command) {
    parts_->command->Finish();
  } else {
    parts_->printer->Flush();
  }
}

void HostPlatform::AbortPrinter() noexcept {
  if (parts_->command) {
    parts_->command->Abort();
    return;
  }
  try {
    parts_->printer->Flush();
  } catch (const IoError&) {
  }
}

PrinterCommand* HostPlatform::printer_command() { return parts_->command; }

FileSink::FileSink(std::string path, bool lazy, const FilesInUse* in_use)
    : path_(std::move(path)), in_use_(in_use) {
  buffer_.reserve(kSinkBuffer);
  if (!lazy) Open();
}

FileSink::~FileSink() {
  try {
    Flush();
  } catch (const IoError&) {
  }
  if (fd_ >= 0) ::close(fd_);
}

void FileSink::Open() {
  if (in_use_ && in_use_->Holds(path_)) {
    throw IoError("cannot create", path_, "it is a file being read");
  }
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) throw IoError::FromErrno("cannot create", path_);
}

void FileSink::Write(std::string_view bytes) {
  if (fd_ < 0) Open();
  if (buffer_.size() + bytes.size() > kSinkBuffer) Flush();
  if (bytes.size() >= kSinkBuffer) {
    buffer_.append(bytes);
    Flush();
    return;
  }
  buffer_.append(bytes);
}

void FileSink::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      buffer_.clear();
      errno = error;
      throw IoError::FromErrno("cannot write", path_);
    }
    done += static_cast<size_t>(n);
  }
  buffer_.clear();
}

}  // namespace listovane
