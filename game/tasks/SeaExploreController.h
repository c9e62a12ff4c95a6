#pragma once
// Loads and saves the sea exploration records kept as compact JSON in the profile.

#include <optional>
#include <string>
#include <string_view>

#include "game/shell/LazySingleton.h"
#include "game/tasks/SeaExploreInfPack.h"

class SeaExploreController : public LazySingleton<SeaExploreController> {
 public:
  SeaExploreInfPack Data;

  // The pack stored in the profile; an empty one when there is none or when the stored text
  // cannot be read (logged, the stored value kept aside, the profile's text left as it is).
  void Initialization();
  // Stores Data in the profile (which saves the profile).
  void Save();

  // A stored pack text: none for an empty text or JSON null; engine::json::Error when the reader
  // rejects it.
  static std::optional<SeaExploreInfPack> ReadPack(std::string_view text);
  // The stored form: compact JSON.
  static std::string PackText(const SeaExploreInfPack& pack);
};
