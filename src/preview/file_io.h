// The preview's files: whole-file reads and writes, an input read a chunk at a time,
// an output written piece by piece, and an unnamed temporary file for output that
// must wait. Each fails with PreviewError and the system's reason.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace listovane::preview {

std::string ReadWholeFile(const std::string& path);
// "-" writes standard output, named so in an error.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// A file (or standard input, for "-") opened for reading in chunks; `name` is what an
// error calls it.
class InputFile {
 public:
  InputFile(const std::string& path, std::string name);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Up to `size` bytes into `buffer`; 0 at the end.
  size_t Read(char* buffer, size_t size);

 private:
  int fd_ = -1;
  bool owned_ = false;
  std::string name_;
};

// A file created (or emptied) for writing; "-" is standard output, named so in an
// error.
class OutputFile {
 public:
  explicit OutputFile(std::string path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::string_view bytes);
  // Closes the file, failing when what was written did not all reach it.
  void Close();

 private:
  std::string path_;
  int fd_ = -1;
  bool owned_ = false;
};

// An unnamed file in $TMPDIR (or /tmp), gone when closed, that keeps bytes until they
// can be copied where they belong.
class SpillFile {
 public:
  SpillFile();
  ~SpillFile();
  SpillFile(const SpillFile&) = delete;
  SpillFile& operator=(const SpillFile&) = delete;

  void Append(std::string_view bytes);
  // Everything appended, in order, written to `out`.
  void CopyTo(OutputFile& out);

 private:
  void Flush();

  std::string directory_;
  int fd_ = -1;
  std::string pending_;  // appended bytes not yet written to the file
};

}  // namespace listovane::preview
