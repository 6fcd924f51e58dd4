// Readable names for the cases of a parameterized suite, made from the description
// each case carries: "Comments/CopyScanTable.KeepsWhatTheModeKeeps/the_other_kind_is_kept"
// instead of a number or the case's bytes.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace listovane::testing {

// `text` as a test name: letters and digits kept, every other run of characters one "_".
inline std::string CaseName(std::string_view text) {
  std::string name;
  bool gap = false;
  for (const char letter : text) {
    if (std::isalnum(static_cast<unsigned char>(letter))) {
      if (gap && !name.empty()) name += '_';
      name += letter;
      gap = false;
    } else {
      gap = true;
    }
  }
  return name.empty() ? "unnamed" : name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P that names each case by its
// description, the field `Field` of the parameter.
template <auto Field>
struct NameFrom {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return CaseName(info.param.*Field);
  }
};

}  // namespace listovane::testing
