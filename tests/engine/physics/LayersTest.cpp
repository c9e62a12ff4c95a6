// Layer names from the shipped table, masks of names, and a table file that is missing,
// malformed or holds bad entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/physics/Layers.h"
#include "engine/platform/Folders.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace enginetest {
namespace {

using engine::Layers;
using engine::LogLevel;
using engine::test::TestEngine;

TEST(LayersTest, ShippedTableNamesTheGameLayers) {
  TestEngine te(ShippedData());
  // The table is reached through static calls, so it is read anew from this engine's data folder
  // before the first lookup.
  Layers::Reload();
  struct Named {
    const char* name;
    int layer;
  };
  // Each row is checked in both directions, from name to number and back, so that a swapped or
  // missing entry fails whichever way it is asked for.
  for (const Named& n : {Named{"Default", 0}, Named{"UI", 1}, Named{"IgnoreRaycast", 2}, Named{"Grid", 8},
                         Named{"Water", 9}, Named{"Boundary", 10}, Named{"SceneObject", 11}}) {
    EXPECT_EQ(Layers::FromName(n.name), n.layer) << n.name;
    EXPECT_EQ(Layers::Name(n.layer), n.name);
  }
  EXPECT_EQ(Layers::FromName("grid"), -1) << "names are exact";
  // A name that is not found gives -1, and a number without a name gives an empty string. Number 3
  // is a possible layer with no entry, while -1 and 32 lie just outside the range 0 to 31.
  EXPECT_EQ(Layers::FromName(""), -1);
  EXPECT_EQ(Layers::Name(3), "");
  EXPECT_EQ(Layers::Name(-1), "");
  EXPECT_EQ(Layers::Name(32), "");
  // Has to stay ahead of the "Lava" lookup below, which does log. Up to here even the failed
  // lookups must be silent.
  EXPECT_EQ(te.Logs().Count(LogLevel::Warning) + te.Logs().Count(LogLevel::Error), 0);

  // A mask holds one bit per layer number: 256 for layer 8 and 512 for layer 9 give 768 together.
  EXPECT_EQ(Layers::Mask({"Grid", "Water"}), (1 << 8) | (1 << 9));
  EXPECT_EQ(Layers::Mask(std::vector<std::string>{"Water"}), 1 << 9);
  // With the bit of IgnoreRaycast cleared the mask is -5 as an int. Its sign bit stands for layer
  // 31 and counts like the others.
  EXPECT_EQ(Layers::DefaultRaycastMask(), ~(1 << 2));
  EXPECT_TRUE(Layers::Contains(Layers::DefaultRaycastMask(), 31));
  EXPECT_FALSE(Layers::Contains(Layers::DefaultRaycastMask(), 2));
  // The mask -1 has all 32 bits set, yet layer 32 is not in it. Shifting a 32-bit int by 32 is
  // undefined in C++, so a plain shift could not be relied on for this answer.
  EXPECT_FALSE(Layers::Contains(-1, 32));

  // An unknown name costs a warning and adds no bit, while the names that are known still count,
  // which leaves 256.
  EXPECT_EQ(Layers::Mask({"Grid", "Lava"}), 1 << 8);
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Warning, "no layer is named 'Lava'"));
}

// The last two fields tell the outcomes apart: 8 and -1 mean that the built-in table took over, -1
// and 3 that the file was used without its bad entry.
struct TableCase {
  const char* name;
  const char* text;  // nullptr: no file
  LogLevel level;    // what is logged
  const char* logged;
  int grid;   // FromName("Grid") afterwards
  int cliff;  // FromName("Cliff") afterwards
};
// GoogleTest finds this by argument-dependent lookup and names the case in its messages instead of
// dumping the bytes of the struct.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class LayerFileTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(LayerFileTest, FallsBackOrSkipsWithALog) {
  const TableCase& c = GetParam();
  // The case name keeps the folders of different cases apart. Removing the folder first clears
  // what an aborted run may have left.
  const auto dir = std::filesystem::temp_directory_path() / ("hexmerge-layers-" + std::string(c.name));
  std::filesystem::remove_all(dir);
  // Made for every case, so that "Missing" lacks just the file and not the folders around it.
  std::filesystem::create_directories(dir / "resources" / "Settings");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before Reload reads it.
  if (c.text) std::ofstream(dir / "resources" / "Settings" / "Layers.json") << c.text;
  engine::test::Options options;
  options.data = dir;
  {
    // Lives in a scope of its own, so that the engine is gone before its data folder is deleted.
    TestEngine te(options);
    Layers::Reload();
    EXPECT_TRUE(te.Logs().ContainsSubstring(c.level, c.logged)) << c.logged;
    EXPECT_EQ(Layers::FromName("Grid"), c.grid);
    EXPECT_EQ(Layers::FromName("Cliff"), c.cliff);
  }
  std::filesystem::remove_all(dir);
}

// The first three cases offer no usable list, so the built-in layers apply as a whole. In the
// others one entry is bad and just that entry is dropped; of two that clash, the earlier stays.
// The text of "RepeatedIndex" also starts with a UTF-8 byte order mark, which must not make it
// invalid JSON.
INSTANTIATE_TEST_SUITE_P(
    Layers, LayerFileTest,
    ::testing::Values(
        TableCase{.name = "Missing",
                  .text = nullptr,
                  .level = LogLevel::Warning,
                  .logged = "not found; the built-in layers are used",
                  .grid = 8,
                  .cliff = -1},
        TableCase{.name = "NotJson",
                  .text = "{\"layers\": [",
                  .level = LogLevel::Error,
                  .logged = "is not valid JSON",
                  .grid = 8,
                  .cliff = -1},
        TableCase{.name = "NoList",
                  .text = "{\"names\": []}",
                  .level = LogLevel::Error,
                  .logged = "has no \"layers\" list",
                  .grid = 8,
                  .cliff = -1},
        TableCase{.name = "OutOfRange",
                  .text = "{\"layers\": [{\"index\": 40, \"name\": \"Grid\"}, {\"index\": 3, \"name\": \"Cliff\"}]}",
                  .level = LogLevel::Error,
                  .logged = "layer 40 'Grid' was skipped",
                  .grid = -1,
                  .cliff = 3},
        TableCase{.name = "TextIndex",
                  .text = "{\"layers\": [{\"index\": \"8\", \"name\": \"Grid\"}, {\"index\": 3, \"name\": \"Cliff\"}]}",
                  .level = LogLevel::Error,
                  .logged = "without an integer \"index\"",
                  .grid = -1,
                  .cliff = 3},
        TableCase{.name = "RepeatedName",
                  .text = "{\"layers\": [{\"index\": 3, \"name\": \"Cliff\"}, {\"index\": 8, \"name\": \"Cliff\"}]}",
                  .level = LogLevel::Error,
                  .logged = "layer 8 'Cliff' repeats",
                  .grid = -1,
                  .cliff = 3},
        TableCase{
            .name = "RepeatedIndex",
            .text =
                "\xEF\xBB\xBF{\"layers\": [{\"index\": 3, \"name\": \"Cliff\"}, {\"index\": 3, \"name\": \"Grid\"}]}",
            .level = LogLevel::Error,
            .logged = "layer 3 'Grid' repeats",
            .grid = -1,
            .cliff = 3}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(LayersTest, ATableWithoutIgnoreRaycastRaycastsEveryLayer) {
  TestEngine te;
  // Loading replaces the table instead of adding to it: "Grid" moves from 8 to 4 and the other
  // names are gone.
  Layers::LoadFromText(R"({"layers": [{"index": 4, "name": "Grid"}]})", "test table");
  EXPECT_EQ(Layers::FromName("Grid"), 4);
  // With no IgnoreRaycast layer there is no bit to clear, so the mask stays at -1.
  EXPECT_EQ(Layers::DefaultRaycastMask(), -1);
  // Puts the table of the data folder back, so that the one-layer table does not stay loaded.
  Layers::Reload();
}

}  // namespace
}  // namespace enginetest
