#pragma once
// A started profile with the barracks on it: unit kinds, one experience level, the player's island
// layout of map 1 and a starting army table that each test may replace before Start(). Recorded
// barracks messages land in `published`, described with where the unit stands at that moment.

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "game/barracks/BarracksManager.h"
#include "game/config/ConfPlayerIsLandLineup.h"
#include "game/config/ConfUnitBasic.h"
#include "game/mapgrid/MapGridManager.h"
#include "game/shell/events/BarracksEvent.h"
#include "game/storage/StorageBarracksInfo.h"
#include "game/storage/StorageComponent.h"
#include "tests/game/ProfileFixture.h"

class BarracksFixture : public ProfileFixture {
 protected:
  static constexpr const char* kLineupHeader = "ID,Col1,Col2,Col3,Col4,Col5,Col6,Col7,Col8,Col9,Col10,Col11\n";

  void SetUp() override {
    ProfileFixture::SetUp();
    ResetBarracksTables();
    // The asset store keeps the first text of an address: the tables are added at the first Start().
    assets.Clear();
    SetStartLineup("");
  }
  void TearDown() override {
    ResetBarracksTables();
    ProfileFixture::TearDown();
  }

  static void ResetBarracksTables() {
    CsvConfigeData::ConfPlayerIsLandLineup::ResetForTests();
    CsvConfigeData::ConfUnitBasic::ResetForTests();
  }

  // Rows "ID,Col1,..." ending with a line end; the columns left out are 0.
  void SetStartingArmy(const std::string& rows) {
    std::string table = kLineupHeader;
    std::size_t begin = 0;
    for (std::size_t end = rows.find('\n'); end != std::string::npos; begin = end + 1, end = rows.find('\n', begin)) {
      std::string line = rows.substr(begin, end - begin);
      for (auto cells = std::count(line.begin(), line.end(), ',') + 1; cells < 12; ++cells) line += ",0";
      table += line + "\n";
    }
    startingArmy = table;
  }
  void SetLineupLimit(int limit) { lineupLimit = limit; }
  void SetMapSize(int size) { mapSize = size; }
  void SetStartLineup(const std::string& text) {
    engine::json::Json config = engine::json::Json::object();
    config["startLineUP"] = text;
    resources.AddText("Settings/GameConfig", engine::json::WriteCompact(config));
  }

  // One start of the game: profile, island layouts, barracks; the battle side's two seams record.
  BarracksManager& Start() {
    if (!tablesAdded) {
      tablesAdded = true;
      assets.AddText("ConfMap", "ID,UnlockExpLv,Size,Icon\n1,1," + std::to_string(mapSize) + ",a\n");
      assets.AddText("ConfExpLevel", "ID,Exp\n1,10\n2,20\n");
      assets.AddText("ConfUnitBasic", "ID,Name,Type\n1,A,0\n3,C,0\n2,B,0\n8,Hero,2\n9,Tent,1\n1016,Castle,1\n");
      assets.AddText("ConfPlayerUpgrade", "ID,TaskIds,LineupLimit,GridNum,UnitMaxLv\n" + std::to_string(upgradeLevel) +
                                              ",," + std::to_string(lineupLimit) + ",15,5\n");
      // Map 1 (3 columns): cells (0,-1), (1,-1), (2,-1) and (0,-2).
      assets.AddText("ConfPlayerIsLandTerrain1", "ID,Col1,Col2,Col3\n1,1;0;,1;0;,1;0;\n2,1;0;,999,999\n");
      assets.AddText("ConfPlayerIsLandLineup", startingArmy);
    }
    StartProfile();
    OpenBus();
    MapGridManager::ResetInstanceForTesting();
    MapGridManager::Instance().Initialization();
    BarracksManager::ResetInstanceForTesting();
    BarracksManager& barracks = BarracksManager::Instance();
    barracks.SetUnitHpInfosRemover([this](int id) { published.push_back("UnitHpInfos -" + std::to_string(id)); });
    barracks.Initialization();
    return barracks;
  }
  // Every barracks message from now on lands in `published`; once per test.
  void RecordBarracksMessages() {
    Record<BarracksEventAddNewUnit>([this](const BarracksEventAddNewUnit& m) {
      return "AddNewUnit " + std::to_string(m.UnitUniqueID) + " " + std::to_string(m.BaseID) + " " +
             std::to_string(m.Lv) + Where(m.UnitUniqueID);
    });
    Record<BarracksEventRemoveUnit>([this](const BarracksEventRemoveUnit& m) {
      return "RemoveUnit " + std::to_string(m.UnitUniqueID) + Where(m.UnitUniqueID);
    });
    Record<BarracksEventLineUpUnit>([this](const BarracksEventLineUpUnit& m) {
      return "LineUpUnit " + std::to_string(m.UnitUniqueID) + Where(m.UnitUniqueID);
    });
    Record<BarracksEventLineDownUnit>([this](const BarracksEventLineDownUnit& m) {
      return "LineDownUnit " + std::to_string(m.UnitUniqueID) + Where(m.UnitUniqueID);
    });
  }

  // Where a unit stands while a message about it runs: owned / lined up, live and stored.
  std::string Where(int id) {
    BarracksManager& barracks = BarracksManager::Instance();
    LocalStorage::StorageBarracksInfo& stored = *User().BarracksInfo;
    return std::string(" [owned ") + (barracks.GetBarracksUnitData(id) ? "1" : "0") +
           (stored.Barracks().ContainsKey(id) ? "1" : "0") + " lined " + (barracks.GetLineupUnitData(id) ? "1" : "0") +
           (stored.Lineup().ContainsKey(id) ? "1" : "0") + "]";
  }

  static std::string Describe(const UserUnitSoldierData& u) {
    return std::to_string(u.UniqueID) + " " + std::to_string(u.BaseID) + " " + std::to_string(u.Lv) + " (" +
           std::to_string(u.GridPos.x) + "," + std::to_string(u.GridPos.y) + ")";
  }
  static std::vector<std::string> Describe(const BarracksManager::UnitDic& units) {
    std::vector<std::string> out;
    for (const auto& [id, unit] : units)
      out.push_back((id == unit->UniqueID ? "" : std::to_string(id) + "=") + Describe(*unit));
    return out;
  }

  // The barracks module as a fresh run reads it from the store.
  struct StoredBarracks {
    int counter = 0;
    std::map<int, std::string> barracks;
    std::map<int, std::string> lineup;
  };
  StoredBarracks Stored() {
    LocalStorage::StorageComponent reader(&te.Prefs());
    reader.Initialization("1021");
    auto* module =
        reader.GetStorage<LocalStorage::StorageBarracksInfo>(LocalStorage::StorageBarracksInfo::StorageModukeKey);
    StoredBarracks out;
    out.counter = module->CurrentBarracksSoldierId();
    for (const auto& [id, text] : module->Barracks().Pairs()) out.barracks.emplace(id, text);
    for (const auto& [id, text] : module->Lineup().Pairs()) out.lineup.emplace(id, text);
    return out;
  }
  // The record texts of the live maps.
  static std::map<int, std::string> Texts(const BarracksManager::UnitDic& units) {
    std::map<int, std::string> out;
    for (const auto& [id, unit] : units) out.emplace(id, BarracksManager::RecordText(*unit));
    return out;
  }

  // The starting army: units 1 (kind 1, level 1) at (0,-1), 2 (kind 2, level 2) at (1,-1) and
  // 3 (kind 3, level 1) at (0,-2); map 1 three columns wide; lineup limit 5.
  std::string startingArmy = std::string(kLineupHeader) + "1,101,202,0,0,0,0,0,0,0,0,0\n2,301,0,0,0,0,0,0,0,0,0,0\n";
  int lineupLimit = 5;
  // The experience level of the one ConfPlayerUpgrade row; the profile has level 1.
  int upgradeLevel = 1;
  int mapSize = 3;
  bool tablesAdded = false;

  // Stores a barracks module holding these raw record texts, as an earlier run left it.
  void StoreModule(int counter, const std::vector<std::pair<int, std::string>>& barracks,
                   const std::vector<std::pair<int, std::string>>& lineup) {
    const auto texts = [](const std::vector<std::pair<int, std::string>>& entries) {
      engine::json::Json j = engine::json::Json::object();
      for (const auto& [id, text] : entries) j[std::to_string(id)] = text;
      return j;
    };
    engine::json::Json module = engine::json::Json::object();
    module["m_CurrentBarracksSoldierId"] = counter;
    module["m_Barracks"] = texts(barracks);
    module["m_Lineup"] = texts(lineup);
    te.Prefs().SetString(LocalStorage::StorageBarracksInfo::StorageModukeKey, engine::json::WriteCompact(module));
  }
};
