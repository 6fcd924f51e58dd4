// The PDF module's interface: listovane-pdf.so holds the preview's PDF writer, with
// cairo and fontconfig, and listovane loads it only for a run that writes a PDF, so that
// no other run loads those libraries. One C entry point returns the module's functions;
// nothing else of the module is visible, and no exception crosses between the two: an
// error comes back as its message, what the writer of the bytes threw stays on its side.
#pragma once

#include <cstddef>

extern "C" {

// Raised whenever the structures below change: a module of another build is refused.
constexpr unsigned kListovanePdfModuleVersion = 1;

// The file name of the module and of its entry point.
constexpr const char* kListovanePdfModuleFile = "listovane-pdf.so";
constexpr const char* kListovanePdfModuleEntry = "listovane_pdf_module";

// A printer stream: bytes the caller keeps until the rendering returns.
struct ListovanePdfStream {
  const char* bytes;
  size_t size;
};

// How the sheets look and where the PDF's bytes go.
enum ListovanePdfLook { kListovanePdfType = 0, kListovanePdfDots = 1 };
enum ListovanePdfPaper { kListovanePdfLetter = 0, kListovanePdfA4 = 1 };

// Takes the PDF's bytes, in order; returns false to stop the writing (the caller keeps
// why).
using ListovanePdfWrite = bool (*)(void* context, const char* bytes, size_t size);
// Takes the message of the error that ended the rendering.
using ListovanePdfFail = void (*)(void* context, const char* message);

// One PDF of the printer streams of a run, each from a new sheet.
struct ListovanePdfJob {
  const ListovanePdfStream* streams;
  size_t stream_count;
  int profile;             // the printer profile the streams were written for
  const char* commands;    // the command family of a command file's profile (7 to 9)
  const char* title;       // the document's title
  const char* name;        // names the PDF in errors
  const char* time_stamp;  // SOURCE_DATE_EPOCH's value, or null: the time of writing
  ListovanePdfLook look;
  ListovanePdfPaper paper;
  ListovanePdfWrite write;
  ListovanePdfFail fail;
  void* context;  // handed to `write` and `fail`
};

struct ListovanePdfModule {
  unsigned version;  // kListovanePdfModuleVersion of the build that made the module
  size_t job_size;   // sizeof(ListovanePdfJob) there
  // Writes the job's PDF; false after an error (reported through `fail`) or a write
  // that returned false.
  bool (*render)(const ListovanePdfJob* job);
  // Frees the fonts and caches the rendering keeps, so that a leak checker sees a
  // clean end.
  void (*release)();
};

// The module's one entry point.
using ListovanePdfModuleEntry = const ListovanePdfModule* (*)();
const ListovanePdfModule* listovane_pdf_module();

}  // extern "C"
