// Whole-file reads and writes for the preview, failing with PreviewError and the
// system's reason.
#pragma once

#include <string>
#include <string_view>

namespace listovane::preview {

std::string ReadWholeFile(const std::string& path);
// "-" writes standard output, named so in an error.
void WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace listovane::preview
