/*
 * Lays out a hex grid on a key press and files each cell in a map under its (column, row), which
 * the neighbour search then looks up. The grid has to be filled before that search, because its
 * result is kept: a later grid replaces the map entries but colours nothing.
 */
#include "tools/authoring/terrain/MapEditController.h"

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hex/HexExtension.h"
#include "game/hex/Layout.h"

void MapEditController::Update() {
  if (engine::Input::KeyDown(engine::KeyCode::Space)) CreatMap();
}

void MapEditController::CreatMap() {
  if (!hexPerfab) {
    engine::Debug::LogError("MapEditController: no hex cell template");
    return;
  }
  const engine::Transform& templ = hexPerfab->GetTransform();
  const auto* rect = templ.ChildCount() > 0 ? dynamic_cast<const engine::ui::RectTransform*>(&templ.GetChild(0)) : nullptr;
  if (!rect) {
    engine::Debug::LogError("MapEditController: the hex cell template has no UI rectangle as its first child");
    return;
  }
  // A pointy hexagon is twice its centre-to-corner distance tall, so a rectangle 100 high gives
  // size 50.
  const Layout layout(Layout::pointy, rect->GetRect().height / 2, Point(0, 0));
  for (int column = 0; column < 10; ++column) {
    for (int row = 0; row < 11; ++row) {
      const engine::Vector2 p = HexExtension::HexToPixel(layout, {column, row});
      engine::Ref<engine::SceneObject> cell = engine::Instantiate(*hexPerfab, hexParent);
      cell->GetTransform().SetLocalPosition({p.x, p.y, 0});
      // The third number makes the three sum to 0: column 2, row 3 is named "2,3,-5".
      cell->SetName(engine::Format("{0},{1},{2}", column, row, -column - row));
      lineUpHexObjs[{column, row}] = cell;
    }
  }
  FindNeighbors({1, 0});
}

void MapEditController::FindNeighbors(engine::Vector2Int cell) {
  if (neighbors) return;
  neighbors.emplace();
  neighbors->reserve(6);
  // Row parity picks the offsets. For (1, 0) they give (1, 1), (2, 0), (1, -1), (0, -1), (0, 0)
  // and (0, 1); the two in row -1 are not in the map, which leaves four.
  for (const engine::Vector2Int& offset : Direction[static_cast<std::size_t>(cell.y & 1)]) {
    const auto found = lineUpHexObjs.find({cell.x + offset.x, cell.y + offset.y});
    if (found == lineUpHexObjs.end() || !found->second) continue;
    neighbors->push_back(found->second);
    const engine::Transform& t = found->second->GetTransform();
    if (t.ChildCount() == 0) continue;
    if (auto image = t.GetChild(0).GetSceneObject().GetComponent<engine::ui::Image>())
      image->color = engine::Color(1, 0, 0, 1);
  }
}

void MapEditController::Describe(engine::TypeBuilder<MapEditController>& t) {
  t.Base<engine::Behaviour>();
  t.Field("hexPerfab", &MapEditController::hexPerfab);
  t.Field("hexParent", &MapEditController::hexParent);
}
