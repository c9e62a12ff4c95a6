#pragma once
// The in-memory description of a prefab file: a tree of nodes, each a scene object with its
// placement and components (field values kept as JSON), or a nested prefab.

#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/math/Vector3.h"

namespace engine {

struct PrefabComponentData {
  int index = 0;  // in file order within its prefab: 0, 1, ...
  std::string type;
  // An object of field name -> value (null when the file gave none). Values are plain JSON or
  // {"ref": "path[:Type]"}, {"asset": "address"}, {"resource": "path"},
  // {"listeners": [{"target": "path[:Type]", "method": "Name", "argument": ...}]}, checked.
  json::Json fields;
};

struct PrefabTransformData {
  std::optional<Vector3> localPosition;
  std::optional<Vector3> localEuler;
  std::optional<Vector3> localScale;
};

struct PrefabNode {
  int index = 0;        // pre-order within its prefab: the root is 0
  std::string name;     // empty only for a nested prefab that keeps its own root name
  std::string prefab;   // address of a nested prefab; empty for a plain node
  std::optional<int> layer;            // 0..31
  std::optional<std::string> layerName;
  std::optional<bool> active;          // unset: true (a nested prefab keeps its own flag)
  std::optional<PrefabTransformData> transform;
  // A UI node: {"anchorMin": [x, y], "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}
  // (any subset); null for a plain node.
  json::Json rect;
  std::vector<PrefabComponentData> components;
  std::vector<PrefabNode> children;

  bool IsNested() const { return !prefab.empty(); }
  bool IsUi() const { return !rect.is_null(); }
};

}  // namespace engine
