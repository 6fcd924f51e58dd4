// One fuzz input, decoded and run through the whole run on in-memory doubles. Shared by
// the fuzz target and by the test that replays the kept regression inputs.
//
// Layout: an 8-byte head, then the name, keyboard and command-file bytes whose lengths
// the head gives, then the source bytes (the rest).
//   0  printer choice: a signed byte, taken modulo 10 unless flag 0x04 is set
//   1  copy mode, 2  global flag (both passed as they are, 0 to 255)
//   3  flags: 0x03 how many parameters (0: none, the questions are asked; 1: the source;
//      2: and the printer; 3: and the copy mode and the global flag), 0x04 the printer
//      byte unreduced, 0x08 no printer command files, 0x30 LISTOVANE_ENCODING (0x10
//      cp437, 0x20 utf-8, else unset), 0x40 LISTOVANE_KEYWORDS=any-case
//   4  keyboard length, 5  command-file length, 6  source-name length (0: "/SRC.PAS")
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/encoding_setting.h"
#include "platform/io_error.h"
#include "platform/keyword_setting.h"
#include "platform/memory_file_system.h"
#include "run/run.h"

namespace listovane::fuzzing {

constexpr size_t kHeadSize = 8;
constexpr char kStartDirectory[] = "/work";

struct FuzzCase {
  std::vector<std::string> arguments;
  std::string keyboard;
  std::string command_file;
  bool command_files = true;
  EncodingSetting encoding = EncodingSetting::kDecide;
  KeywordCase keywords = KeywordCase::kCapitalsOnly;
  std::string source;
};

inline FuzzCase DecodeFuzzInput(const uint8_t* data, size_t size) {
  FuzzCase fuzz_case;
  uint8_t head[kHeadSize] = {};
  for (size_t i = 0; i < kHeadSize && i < size; ++i) head[i] = data[i];
  std::string_view rest;
  if (size > kHeadSize) {
    rest = std::string_view(reinterpret_cast<const char*>(data) + kHeadSize, size - kHeadSize);
  }
  auto take = [&rest](size_t length) {
    const std::string_view part = rest.substr(0, length);
    rest.remove_prefix(part.size());
    return std::string(part);
  };
  const std::string name = take(head[6]);
  fuzz_case.keyboard = take(head[4]);
  fuzz_case.command_file = take(head[5]);
  fuzz_case.source = std::string(rest);

  // The first byte read as a signed one: 0x80 to 0xFF are -128 to -1.
  const int raw = head[0] < 0x80 ? int{head[0]} : int{head[0]} - 0x100;
  const int choice = (head[3] & 0x04) ? raw : raw % 10;
  const int parameters = head[3] & 0x03;
  fuzz_case.command_files = (head[3] & 0x08) == 0;
  switch (head[3] & 0x30) {
    case 0x10:
      fuzz_case.encoding = EncodingSetting::kCp437;
      break;
    case 0x20:
      fuzz_case.encoding = EncodingSetting::kUtf8;
      break;
    default:
      fuzz_case.encoding = EncodingSetting::kDecide;
      break;
  }
  if ((head[3] & 0x40) != 0) fuzz_case.keywords = KeywordCase::kAnyCase;
  if (parameters >= 1) fuzz_case.arguments.push_back(name.empty() ? "/SRC.PAS" : name);
  if (parameters >= 2)
    fuzz_case.arguments.push_back(std::string("/").append(std::to_string(choice)));
  if (parameters >= 3) {
    fuzz_case.arguments.push_back(std::string("/").append(std::to_string(head[1])));
    fuzz_case.arguments.push_back(std::string("/").append(std::to_string(head[2])));
  }
  return fuzz_case;
}

// Runs the case; a failed file or device operation is one of the run's ends. Anything
// else thrown escapes, and the fuzzer reports it.
inline int RunFuzzCase(const FuzzCase& fuzz_case) {
  MemoryConsole console;
  ScriptedKeyboard keyboard(fuzz_case.keyboard);
  MemoryFileSystem files(kStartDirectory);
  FixedClock clock(DateTime{1989, 3, 7, 9, 5});
  StringSink printer;
  files.AddFile("SRC.PAS", fuzz_case.source);
  if (fuzz_case.command_files) {
    for (const char digit : std::string_view("789-")) {
      files.AddFile(std::string("CMDprnt") + digit + ".lst", fuzz_case.command_file);
    }
  }
  try {
    return Run(Platform{console, keyboard, files, clock, printer, fuzz_case.arguments,
                        fuzz_case.encoding, fuzz_case.keywords});
  } catch (const IoError&) {
    return kExitFailure;
  }
}

inline int RunFuzzInput(const uint8_t* data, size_t size) {
  return RunFuzzCase(DecodeFuzzInput(data, size));
}

}  // namespace listovane::fuzzing
