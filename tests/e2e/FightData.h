#pragma once
// A data folder for a 30 v 30 fight: the shipped data with level 1 changed so that both islands
// are six rows of five cells, the new player's army and the enemy lineup are 30 units each
// (swordsmen, archers, a hero and a building) and the time limit lets one camp fall. The
// player's island is full: a card drawn there finds no free cell.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/test/TempFolder.h"

namespace fightdata {

namespace fs = std::filesystem;

inline void Write(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}
inline std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
// The first line of the file that starts with `prefix` replaced by `line`.
inline void ReplaceLine(const fs::path& p, const std::string& prefix, const std::string& line) {
  std::istringstream in(Read(p));
  std::string out, l;
  bool done = false;
  while (std::getline(in, l)) {
    if (!done && l.rfind(prefix, 0) == 0) {
      l = line;
      done = true;
    }
    out += l + "\n";
  }
  if (!done) throw std::runtime_error(p.string() + ": no line " + prefix);
  Write(p, out);
}

// Six rows of five cells, `cell(row, col)` in each.
template <class F>
std::string Grid(const std::string& header, F cell) {
  std::string text = header + "\nID,Col1,Col2,Col3,Col4,Col5\n";
  for (int row = 1; row <= 6; ++row) {
    text += std::to_string(row);
    for (int col = 1; col <= 5; ++col) {
      text += ',';
      text += cell(row, col);
    }
    text += '\n';
  }
  return text;
}

struct FightData {
  engine::test::TempFolder folder;
  fs::path data = folder.Path() / "data";

  explicit FightData(const std::string& name = "fight-data") : folder(name) {
    fs::copy(fs::path(HEX_SOURCE_DIR) / "data", data, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const auto army = [](const char* hero, const char* building) {
      return [hero, building](int row, int col) -> std::string {
        if (row == 1 && col == 3) return hero;
        if (row == 4 && col == 3) return building;
        return row % 2 == 1 ? "101" : "201";
      };
    };
    const auto plain = [](int, int) { return std::string("1;0;"); };
    Write(data / "bundles/tables/ConfPlayerIsLandTerrain1.csv", Grid("# fight island of map 1", plain));
    Write(data / "bundles/tables/ConfPlayerIsLandLineup.csv", Grid("# 30 units", army("801", "101601")));
    Write(data / "resources/AutoGenTerrains/ConfIsLandTerrain1.csv", Grid("# fight island", plain));
    Write(data / "resources/AutoGenLineups/ConfIsLandLineup1.csv", Grid("# 30 enemies", army("801", "901")));
    ReplaceLine(data / "bundles/tables/ConfPlayerUpgrade.csv", "1,", "1,\"2001,2002\",30,30,5");
    ReplaceLine(data / "bundles/tables/ConfLevels.csv", "1,", "1,1,1,1,1,600,101:40,30,0");
    ReplaceLine(data / "resources/ConfBatchTerrainRule.csv", "1,", "1,6,5,5;5;5;5;5;5,0,30");
  }
};

}  // namespace fightdata
