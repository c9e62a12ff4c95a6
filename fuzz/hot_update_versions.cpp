// Version files of a hot-update build from outside: the reader either gives plain file names
// (never a path out of its folder) or raises HotUpdateError, nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log/Debug.h"
#include "game/shell/BattleSystemLauncher.h"
#include "game/shell/HotUpdateError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Logger quiet;  // no sinks: messages are dropped
  engine::Logger::SetCurrent(&quiet);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const std::string& name : BattleSystemLauncher::ReadVersionEntries(text)) {
      const bool plain = !name.empty() && name != "." && name != ".." &&
                         name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
      if (!plain) std::abort();
    }
  } catch (const HotUpdateError&) {
  }
  return 0;
}
