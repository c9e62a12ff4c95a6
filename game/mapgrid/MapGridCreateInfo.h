#pragma once
// Build record of one cell, handed from the terrain parsers to the terrain builder.

#include <utility>
#include <vector>

#include "engine/math/Vector2Int.h"
#include "game/hex/HexInt.h"
#include "game/level/EmCampType.h"

class MapGridCreateInfo {
 public:
  engine::Vector2Int HexPos;
  // Number of floors (1 or more).
  int Floor = 0;
  // Stair directions 1..6.
  std::vector<int> Stairs;
  EmCampType CampType = EmCampType::None;
  bool IsVisible = false;

  void Init(int col, int row, int floor, std::vector<int> stairs, EmCampType camp, bool isVisible) {
    HexPos = {col, row};
    Floor = floor;
    Stairs = std::move(stairs);
    CampType = camp;
    IsVisible = isVisible;
  }
  // Moves the cell by the offsets.
  void UpdateHexPos(int offsetColumn, int offsetRow) {
    HexPos = {HexInt::Add(HexPos.x, offsetColumn), HexInt::Add(HexPos.y, offsetRow)};
  }
};
