#pragma once

#include <string>

namespace engine::l10n {

// One row of the language list.
struct LanguageInfo {
  std::string name;  // also the column of its texts in the term table
  std::string code;  // e.g. "en", "zh-CN"
  bool enabled = true;
};

}  // namespace engine::l10n
