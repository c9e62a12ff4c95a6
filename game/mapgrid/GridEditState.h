#pragma once
// The map editor's skin of a tile.

enum class GridEditState { None = 0, UnSelect = 1, Select = 2, Forbidden = 3 };
