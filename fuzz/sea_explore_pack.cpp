// A stored sea exploration pack from outside (a damaged or edited save), read as the controller
// reads it: reading never crashes and rejects only with a JSON error; a pack it reads, written
// and read again, writes the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "game/tasks/SeaExploreController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<SeaExploreInfPack> first;
  try {
    first = SeaExploreController::ReadPack(text);
  } catch (const engine::json::Error&) {
    return 0;  // rejected: the controller keeps the text aside and starts an empty pack
  }
  if (!first) return 0;
  const std::string written = SeaExploreController::PackText(*first);
  const std::optional<SeaExploreInfPack> again = SeaExploreController::ReadPack(written);
  if (!again || SeaExploreController::PackText(*again) != written) std::abort();
  return 0;
}
