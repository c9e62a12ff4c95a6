/*
 * Maps layer names to indices and builds bit masks from them, using one process-wide table.
 * Lookups go through Names(), which loads the table on first use or when the data folder differs
 * from the one it was loaded for. Loading puts the built-in names in place first and swaps in the
 * parsed list only if the text is usable, so a failure still leaves a working table. Nothing here
 * locks the table.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Lifecycle.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/platform/Folders.h"

namespace engine {

namespace {
struct Table {
  std::array<std::string, Layers::kCount> names;
  std::filesystem::path loadedFrom;  // the data folder it was read for
  bool loaded = false;
};

Table& State() {
  static Table table;
  // The static makes the hook register once, on the first call. A reset clears the table, so the
  // next lookup loads it again.
  static const bool hooked = Lifecycle::OnReset([] { table = Table{}; });
  (void)hooked;
  return table;
}

// Slots not set here stay empty strings, which mean an unnamed layer throughout this code.
std::array<std::string, Layers::kCount> Defaults() {
  std::array<std::string, Layers::kCount> names;
  names[0] = "Default";
  names[1] = "UI";
  names[2] = "IgnoreRaycast";
  names[8] = "Grid";
  names[9] = "Water";
  names[10] = "Boundary";
  names[11] = "SceneObject";
  return names;
}

std::filesystem::path FilePath() {
  return platform::Folders::DataPath() / "resources" / "Settings" / "Layers.json";
}

// Parses the file's form; false (and an error) when it cannot be used at all.
bool Parse(std::string_view text, std::string_view origin, std::array<std::string, Layers::kCount>& out) {
  json::Json root;
  try {
    // Drops a UTF-8 byte order mark, which the JSON parser might not accept.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    root = json::Parse(text);
  } catch (const std::exception& e) {
    Debug::LogError("Layers: " + std::string(origin) + " is not valid JSON (" + e.what() +
                    "); the built-in layers are used");
    return false;
  }
  if (!root.is_object() || !root.contains("layers") || !root["layers"].is_array()) {
    Debug::LogError("Layers: " + std::string(origin) + " has no \"layers\" list; the built-in layers are used");
    return false;
  }
  // Starts from an empty list, so built-in names the file leaves out are gone rather than merged
  // in. From here on a bad entry is only skipped, and an empty list still succeeds with every
  // layer unnamed.
  out = {};
  for (const auto& entry : root["layers"]) {
    const bool shaped = entry.is_object() && entry.contains("index") && entry["index"].is_number_integer() &&
                        entry.contains("name") && entry["name"].is_string();
    if (!shaped) {
      Debug::LogError("Layers: " + std::string(origin) +
                      ": an entry without an integer \"index\" and a \"name\" was skipped");
      continue;
    }
    // Read as 64 bits so that a large number fails the range check instead of wrapping into 0 to
    // 31.
    const auto index = entry["index"].get<std::int64_t>();
    const auto name = entry["name"].get<std::string>();
    if (index < 0 || index >= Layers::kCount || name.empty()) {
      Debug::LogError("Layers: " + std::string(origin) + ": layer " + std::to_string(index) + " '" + name +
                      "' was skipped (layers are 0 to 31 and named)");
      continue;
    }
    bool taken = false;
    // Looks for the name at other indices; a repeat of the same index is caught by the test below.
    // The first entry wins in both cases.
    for (int i = 0; i < Layers::kCount; ++i) taken = taken || (i != index && out[static_cast<std::size_t>(i)] == name);
    if (taken || !out[static_cast<std::size_t>(index)].empty()) {
      Debug::LogError("Layers: " + std::string(origin) + ": layer " + std::to_string(index) + " '" + name +
                      "' repeats an index or a name and was skipped");
      continue;
    }
    out[static_cast<std::size_t>(index)] = name;
  }
  return true;
}

void LoadFile(Table& table) {
  table.names = Defaults();
  // Marked loaded before the file is tried, so a missing or bad file is reported once and not on
  // every lookup.
  table.loaded = true;
  table.loadedFrom = platform::Folders::DataPath();
  const std::filesystem::path path = FilePath();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Debug::LogWarning("Layers: " + path.string() + " not found; the built-in layers are used");
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    Debug::LogError("Layers: " + path.string() + " cannot be read; the built-in layers are used");
    return;
  }
  // Parsed into a separate array, so table.names keeps the defaults when Parse fails.
  std::array<std::string, Layers::kCount> names;
  if (Parse(text.str(), path.string(), names)) table.names = names;
}

const std::array<std::string, Layers::kCount>& Names() {
  Table& table = State();
  if (!table.loaded || table.loadedFrom != platform::Folders::DataPath()) LoadFile(table);
  return table.names;
}
}  // namespace

int Layers::FromName(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::Name(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

namespace {
// Ors together one bit per known name: with the built-in names, "Default" and "Grid" give 1 | 256
// = 257. The bits are gathered unsigned so that layer 31 can be shifted into the top bit.
template <class Range>
int MaskOf(const Range& names) {
  std::uint32_t bits = 0;
  for (const auto& name : names) {
    const int layer = Layers::FromName(name);
    if (layer < 0) {
      Debug::LogWarning("Layers: no layer is named '" + std::string(name) + "'");
      continue;
    }
    bits |= 1u << static_cast<unsigned>(layer);
  }
  return static_cast<int>(bits);
}
}  // namespace

int Layers::Mask(std::initializer_list<std::string_view> names) {
  return MaskOf(names);
}
int Layers::Mask(const std::vector<std::string>& names) {
  return MaskOf(names);
}

// Clears one bit from a full mask: with IgnoreRaycast at 2 the result is ~4, or -5 as an int. When
// no layer has that name, every bit stays set.
int Layers::DefaultRaycastMask() {
  std::uint32_t bits = ~0u;
  if (const int ignore = FromName("IgnoreRaycast"); ignore >= 0) bits &= ~(1u << static_cast<unsigned>(ignore));
  return static_cast<int>(bits);
}

// The range check comes first because shifting by a negative count or by 32 is undefined.
bool Layers::Contains(int mask, int layer) {
  if (layer < 0 || layer >= kCount) return false;
  return ((static_cast<std::uint32_t>(mask) >> static_cast<unsigned>(layer)) & 1u) != 0;
}

void Layers::Reload() {
  LoadFile(State());
}

void Layers::LoadFromText(std::string_view text, std::string_view origin) {
  Table& table = State();
  table.names = Defaults();
  table.loaded = true;
  // Recording the current data folder keeps Names() from replacing this text with the file until
  // the folder changes or the table is reset.
  table.loadedFrom = platform::Folders::DataPath();
  std::array<std::string, kCount> names;
  if (Parse(text, origin, names)) table.names = names;
}

}  // namespace engine
