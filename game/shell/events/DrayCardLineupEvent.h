#pragma once
// A card was dropped, over `mapGridView` (may be null).

class MapGridView;

class DrayCardLineupEvent {
 public:
  DrayCardLineupEvent(bool inDrayScopeValue, MapGridView* mapGridViewValue)
      : mapGridView(mapGridViewValue), inDrayScope(inDrayScopeValue) {}

  MapGridView* mapGridView = nullptr;
  bool inDrayScope = false;
};
