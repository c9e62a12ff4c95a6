/*
 * Brings the static grid and the open-set heap to a fresh state around each test and installs a
 * logger whose records the test can inspect. Test bodies build cells through the helpers and read
 * neighbour lists or paths back as plain coordinates. Cells, floors and entrances have to be in
 * place before neighbours are first asked for, because a node keeps the list it built.
 */
#pragma once
// Shared fixture: a clean grid manager and heap per test, logs captured.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/math/Vector2Int.h"
#include "game/config/ConstUtils.h"
#include "game/hex/HexGridHeap.h"
#include "game/hex/HexGridManager.h"

class HexGridFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    logger.AddSink(capture);
    engine::Logger::SetCurrent(&logger);
    HexGridHeap::Reset();
    HexGridManager::Init();
  }
  // The logger is a member and dies with the fixture, so the global pointer to it is dropped,
  // after UnInit has run.
  void TearDown() override {
    HexGridManager::UnInit();
    HexGridHeap::Reset();
    engine::Logger::SetCurrent(nullptr);
  }

  static HexPathNode& Cell(int x, int y, int floor = 1, std::vector<int> entrances = {},
                           int layer = ConstUtils::HexGrid_WalkLayer) {
    return HexGridManager::AddHexNode({x, y}, floor, std::move(entrances), layer);
  }
  // Plain one-floor cells x = 0..width-1 on each of the rows.
  static void Block(int width, int firstRow, int lastRow) {
    for (int y = firstRow; y <= lastRow; ++y)
      for (int x = 0; x < width; ++x) Cell(x, y);
  }
  // The cell must already have a node.
  static void SetLayer(int x, int y, int layer) { HexGridManager::GetHexNode({x, y})->walkLayer = layer; }

  static std::vector<engine::Vector2Int> CellsOf(std::span<HexPathNode* const> nodes) {
    std::vector<engine::Vector2Int> cells;
    for (const HexPathNode* n : nodes) cells.push_back(n->position);
    return cells;
  }
  // Asking makes the node build and keep its list; cells added later do not show up in it.
  static std::vector<engine::Vector2Int> NeighbourCells(int x, int y) {
    return CellsOf(HexGridManager::GetHexNode({x, y})->FindNeighbors());
  }

  engine::Logger logger;
  std::shared_ptr<engine::CaptureSink> capture = std::make_shared<engine::CaptureSink>();
};

inline std::string CellsText(const std::vector<engine::Vector2Int>& cells) {
  std::string s = "[";
  for (const auto& c : cells) s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
  return s + "]";
}
