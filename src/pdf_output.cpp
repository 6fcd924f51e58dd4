#include "pdf_output.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace listovane {

namespace {

// Where an installed module lies, relative to the directory of the installed program.
constexpr const char* kInstalledModuleDirectory = LISTOVANE_PDF_MODULE_DIRECTORY;

// The module to load for the program in `directory`: the one beside it when there is one
// (the build tree), else the one where the installation puts it.
std::string ModulePath(const std::filesystem::path& directory) {
  const std::filesystem::path beside = directory / kListovanePdfModuleFile;
  struct stat status {};
  if (::lstat(beside.c_str(), &status) == 0) return beside.string();
  return (directory / kInstalledModuleDirectory / kListovanePdfModuleFile)
      .lexically_normal()
      .string();
}

// dlerror()'s text without the path it begins with, which the message names already.
std::string LoadError(const std::string& path) {
  const char* reason = ::dlerror();
  std::string text = reason != nullptr ? reason : "unknown error";
  if (text.starts_with(path + ": ")) text.erase(0, path.size() + 2);
  return "cannot load the PDF module " + path + ": " + text;
}

// The PDF's title: its file's name, or the first source's when it goes to standard output.
std::string TitleOf(const LinuxOptions& options) {
  const std::string& path = *options.pdf == "-" ? options.files.front() : *options.pdf;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What one rendering hands back: where its bytes go, and what ended it early.
struct Rendering {
  TextSink* out = nullptr;
  std::exception_ptr thrown;  // what `out` threw
  std::string error;          // the module's message
};

bool WriteBytes(void* context, const char* bytes, size_t size) {
  auto* rendering = static_cast<Rendering*>(context);
  try {
    rendering->out->Write(std::string_view(bytes, size));
    return true;
  } catch (...) {
    rendering->thrown = std::current_exception();
    return false;
  }
}

void Fail(void* context, const char* message) noexcept {
  auto* rendering = static_cast<Rendering*>(context);
  try {
    rendering->error = message;
  } catch (...) {
    rendering->thrown = std::current_exception();
  }
}

}  // namespace

PdfModuleLoad LoadPdfModule() {
  PdfModuleLoad load;
  std::error_code failure;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
  if (failure) {
    load.error = "cannot find the PDF module: /proc/self/exe: " + failure.message();
    return load;
  }
  const std::string path = ModulePath(program.parent_path());
  // RTLD_LOCAL: the module's symbols (cairo's among them) stay its own.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    load.error = LoadError(path);
    return load;
  }
  // The module stays loaded to the end of the run: its functions are used until then.
  auto* entry =
      reinterpret_cast<ListovanePdfModuleEntry>(::dlsym(handle, kListovanePdfModuleEntry));
  if (entry == nullptr) {
    load.error = LoadError(path);
    return load;
  }
  const ListovanePdfModule* module = entry();
  if (module == nullptr || module->version != kListovanePdfModuleVersion ||
      module->job_size != sizeof(ListovanePdfJob)) {
    load.error = "cannot load the PDF module " + path + ": it is of another build of listovane";
    return load;
  }
  load.module = module;
  return load;
}

PdfRenderer MakePdfRenderer(const ListovanePdfModule& module, const LinuxOptions& options) {
  return [&module, &options](const std::vector<std::string>& streams, TextSink& out) {
    std::vector<ListovanePdfStream> printed;
    printed.reserve(streams.size());
    for (const std::string& stream : streams) printed.push_back({stream.data(), stream.size()});
    const std::string title = TitleOf(options);
    const std::string name = *options.pdf == "-" ? "standard output" : *options.pdf;
    Rendering rendering;
    rendering.out = &out;
    ListovanePdfJob job{};
    job.streams = printed.data();
    job.stream_count = printed.size();
    job.profile = options.profile;
    job.commands = options.commands.c_str();
    job.title = title.c_str();
    job.name = name.c_str();
    job.time_stamp = std::getenv("SOURCE_DATE_EPOCH");
    job.look = options.look == SheetLook::kDots ? kListovanePdfDots : kListovanePdfType;
    job.paper = options.paper == SheetPaper::kA4 ? kListovanePdfA4 : kListovanePdfLetter;
    job.write = WriteBytes;
    job.fail = Fail;
    job.context = &rendering;
    if (!module.render(&job)) {
      if (rendering.thrown) std::rethrow_exception(rendering.thrown);
      throw std::runtime_error(rendering.error);
    }
    out.Flush();
  };
}

void ReleasePdfRenderer(const ListovanePdfModule& module) { module.release(); }

}  // namespace listovane
