#pragma once
// Helpers of the shipped-asset checks: an engine on the shipped data folder, the index of the
// shipped bundles, the level scene made from its template the way the scene builder makes it, and
// the texts a failure names.

#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetIndex.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/test/TestEngine.h"

namespace assetcheck {

// Height of one floor of the tile "HexGrid": the melee reach rule of the shipped tables assumes
// it, the tile check measures it from the template.
inline constexpr float kTileHeight = 0.5f;

inline std::filesystem::path DataFolder() {
  return std::filesystem::path(HEX_SOURCE_DIR) / "data";
}
inline std::filesystem::path BundlesFolder() {
  return DataFolder() / "bundles";
}

inline engine::test::Options ShippedEngine() {
  engine::test::Options o;
  o.data = DataFolder();
  return o;
}

// The index of the shipped bundles, read once (no engine needed).
inline const engine::AssetIndex& ShippedIndex() {
  static const engine::AssetIndex index = [] {
    engine::AssetIndex built;
    built.Build(BundlesFolder());
    return built;
  }();
  return index;
}

// Every shipped address of that kind, in index order.
inline std::vector<std::string> ShippedAddresses(engine::AssetKind kind) {
  std::vector<std::string> addresses;
  for (const engine::AssetEntry* entry : ShippedIndex().Entries())
    if (entry->kind == kind) addresses.push_back(entry->address);
  return addresses;
}

// A test name made of the text: letters and digits kept, everything else '_'.
inline std::string CaseName(std::string_view text) {
  std::string name(text);
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name.empty() ? "_" : name;
}

// The warnings and errors logged so far, one a line.
inline std::string Problems(const engine::CaptureSink& logs) {
  std::string text;
  for (const engine::LogEntry& e : logs.Entries())
    if (e.level != engine::LogLevel::Info) text += "\n  logged: " + e.text;
  return text;
}
inline int ProblemCount(const engine::CaptureSink& logs) {
  return logs.Count(engine::LogLevel::Warning) + logs.Count(engine::LogLevel::Error) +
         logs.Count(engine::LogLevel::Exception);
}

// Instantiates a scene template and makes each child of its root a root of the scene, in order
// (the emptied holder is destroyed); the names of the new roots. None when there is no template.
inline std::vector<std::string> LiftToSceneRoots(engine::test::TestEngine& te, std::string_view address) {
  std::vector<std::string> names;
  const engine::Ref<engine::SceneObject> holder = te.Instantiate(address);
  if (!holder) return names;
  engine::Transform& root = holder->GetTransform();
  std::vector<engine::Transform*> children;
  for (int i = 0; i < root.ChildCount(); ++i) children.push_back(&root.GetChild(i));
  for (engine::Transform* child : children) {
    child->SetParent({}, true);
    names.push_back(child->GetSceneObject().Name());
  }
  engine::DestroyImmediate(*holder);
  return names;
}

}  // namespace assetcheck
