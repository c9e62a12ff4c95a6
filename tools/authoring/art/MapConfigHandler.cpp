/*
 * Turns the text of a comma-separated map into values keyed by grid cell, centred on the origin.
 */
#include "tools/authoring/art/MapConfigHandler.h"

#include "engine/assets/AssetStore.h"
#include "engine/log/Debug.h"
#include "tools/authoring/TextPieces.h"

namespace Velmora_Art::Integration::Scripts {

MapConfigHandler::CellValues MapConfigHandler::LoadConfig() {
  CellValues values;
  engine::BuiltinResources* resources = engine::BuiltinResources::Current();
  const auto text = resources ? resources->LoadText("map1") : std::nullopt;
  if (!text) {
    engine::Debug::LogError("MapConfigHandler: the resource map1 is missing");
    return values;
  }
  const auto lines = authoring::SplitPieces(*text, '\n');
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto cells = authoring::SplitPieces(lines[i], ',');
    for (std::size_t j = 0; j < cells.size(); ++j) {
      // ParseInt drops surrounding white space, so a carriage return at the end of a line does no
      // harm.
      const auto v = authoring::ParseInt(cells[j]);
      if (!v) continue;
      values[{static_cast<int>(j) - 20, 0, 20 - static_cast<int>(i)}] = *v;
    }
  }
  return values;
}

}  // namespace Velmora_Art::Integration::Scripts
