#pragma once
// Reads prefab files:
//   {"format": 1, "root": NODE}
//   NODE   = {"name": "A", "layer": "UI" | 0..31, "active": bool,
//             "transform": {"localPosition": [x,y,z], "localEuler": [x,y,z], "localScale": [x,y,z]},
//             "rect": {"anchorMin": [x,y], "anchorMax", "pivot", "anchoredPosition", "sizeDelta"},
//             "components": [{"type": "Name", "fields": {...}}], "children": [NODE...]}
//          | {"prefab": "address", "name"?, "layer"?, "active"?, "transform"?, "rect"?}
// Layer names are those of engine::Layers. Object names are not empty and hold no '/' or ':'. Unknown keys of a node warn; anything else
// that does not fit is a logged error and gives no description.

#include <optional>
#include <string_view>

#include "engine/assets/PrefabDescription.h"
#include "engine/json/Json.h"

namespace engine {

class PrefabReader {
 public:
  static constexpr int kFormat = 1;

  // `assetName` names the prefab in messages.
  static std::optional<PrefabDescription> Read(std::string_view text, std::string_view assetName);
  static std::optional<PrefabDescription> ReadDocument(const json::Json& document, std::string_view assetName);
};

}  // namespace engine
