// A stored island layout from outside (a damaged or edited save), read as the map grid reads it:
// reading never crashes and rejects only with a JSON error; a layout it reads, written and read
// again, writes the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "game/mapgrid/MapGridManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<MapGridManager::MapLineup> first;
  try {
    first = MapGridManager::ReadMapLineup(text);
  } catch (const engine::json::Error&) {
    return 0;  // rejected: the map grid keeps the text aside and rebuilds the map
  }
  if (!first) return 0;
  const std::string written = MapGridManager::MapLineupText(*first);
  const std::optional<MapGridManager::MapLineup> again = MapGridManager::ReadMapLineup(written);
  if (!again || MapGridManager::MapLineupText(*again) != written) std::abort();
  return 0;
}
