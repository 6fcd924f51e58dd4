// The version both programs print with --version.
#pragma once

#include <string_view>

namespace listovane {

constexpr std::string_view kVersion = "2.0";

}  // namespace listovane
