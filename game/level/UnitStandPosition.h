#pragma once
// Where a unit stands on a cell: the top of the cell's tile, raised by the stair offset on a
// stair cell; none when the cell has no tile.

#include <optional>

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

std::optional<engine::Vector3> UnitStandPosition(engine::Vector2Int cell);
