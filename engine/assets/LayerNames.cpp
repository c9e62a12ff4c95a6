/*
 * Maps layer names to numbers in one process-wide table, filled on first use, which Find reads and
 * Set changes.
 */
#include "engine/assets/LayerNames.h"

#include <map>

#include "engine/log/Debug.h"

namespace engine {

namespace {
std::map<std::string, int, std::less<>>& Table() {
  static std::map<std::string, int, std::less<>> table;
  // Marks the first fill, so names added later through Set survive further calls.
  static bool filled = false;
  if (!filled) {
    filled = true;
    table = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
  }
  return table;
}
}  // namespace

std::optional<int> LayerNames::Find(std::string_view name) {
  const auto& t = Table();
  auto it = t.find(name);
  if (it == t.end()) return std::nullopt;
  return it->second;
}

// A known name is moved to the new layer. Several names may share one layer.
bool LayerNames::Set(std::string name, int layer) {
  if (layer < 0 || layer > 31 || name.empty()) {
    Debug::LogError("Layer name '" + name + "' for layer " + std::to_string(layer) + " ignored: layers are 0 to 31");
    return false;
  }
  Table().insert_or_assign(std::move(name), layer);
  return true;
}

// Drops the names added through Set and restores changed defaults.
void LayerNames::Reset() {
  Table() = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
}

}  // namespace engine
