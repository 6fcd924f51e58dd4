// The preview's files: whole-file reads and writes, an input read a chunk at a time,
// an output written piece by piece and committed at the end, and an unnamed temporary
// file for output that must wait. Each fails with PreviewError and the system's reason.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace listovane {
class OutputFile;
class RunFiles;
}  // namespace listovane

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

// A file written whole or not at all, as listovane's outputs are: its bytes go into a
// new file beside the earlier one (or, for a file that cannot be replaced, into a
// staging file copied into it), which takes the earlier file's place only when it is
// committed; one that is destroyed before that leaves the earlier file as it was and no
// new file. "-" is standard output, written as the bytes come and named so in an error.
class OutputFile {
 public:
  explicit OutputFile(std::string path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::string_view bytes);
  // Commits the file alone (CommitFiles).
  void Close();

 private:
  friend void CommitFiles(OutputFile* first, OutputFile* second);
  // Runs `step` of the platform's file, its IoError told as the preview tells errors.
  template <typename Step>
  void Do(Step step);

  std::string path_;      // as given, as an error names it
  std::string absolute_;  // as the platform's file names it
  int fd_ = -1;           // standard output; -1 for a file
  std::unique_ptr<RunFiles> run_files_;
  std::unique_ptr<listovane::OutputFile> file_;
};

// Writes out what the files (null ones passed over) hold and closes them, then gives
// them their places together: when one cannot take its place, those that took theirs
// give it back, so that a failure leaves every earlier file as it was.
void CommitFiles(OutputFile* first, OutputFile* second = nullptr);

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
