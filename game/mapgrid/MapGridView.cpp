/*
 * Drives one hex tile: set-up from cell data, the map editor's skin and tags, a drag between
 * groups and the change of camp look. For a drag, SetUp takes the tile off its group and switches
 * the collider's layer, SetTarget names the new group, and PlaceTarget joins it and restores the
 * layer. For a camp change, SwitchMaterial loads materials when needed, records the camp and calls
 * ChangeMaterial, at once or midway through a tween. The static helpers walk the fixed chain of
 * children between tile, model, scenery anchor and collider.
 */
#include "game/mapgrid/MapGridView.h"

#include <cstdint>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/math/Color.h"
#include "engine/physics/Layers.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenApi.h"
#include "game/config/ConstUtils.h"
#include "game/mapgrid/HexGridGroup.h"
#include "game/shell/AssetUtils.h"

namespace {

// Skin colours: white at alpha 0.4, yellow and red at alpha 200 of 255.
constexpr engine::Color kSkinPlain{1, 1, 1, 0.4f};
constexpr engine::Color kSkinSelect{1, 0.92156863f, 0.015686275f, 0.78431374f};
constexpr engine::Color kSkinForbidden{1, 0, 0, 0.78431374f};

// Switches the renderer's whole scene object, not just the renderer; an unset reference is
// ignored.
void Show(const engine::Ref<engine::SpriteRenderer>& r, bool active) {
  if (engine::SpriteRenderer* s = r.Get()) s->GetSceneObject().SetActive(active);
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

engine::Ref<engine::Transform> Up(const engine::Transform& t) {
  return t.Parent();
}

}  // namespace

// A negative result for the name "Grid" falls back to layer 0, so SetLayer gets no negative number
// from here.
int MapGridView::RestLayer() {
  const int grid = engine::Layers::FromName("Grid");
  return grid >= 0 ? grid : 0;
}

void MapGridView::Init(int col, int row, int floor, std::vector<int> stairs, EmCampType camp, bool isVisible,
                       std::string scene) {
  HexPos = {col, row};
  Floor = floor;
  Stairs = std::move(stairs);
  CampType = camp;
  IsVisible = isVisible;
  Scene = std::move(scene);
  // The cell data above is stored in either case; the rest only serves the debug texts.
  if (!ShowDebugInfo) return;
  if (engine::TextMesh* layer = textLayer.Get()) layer->GetSceneObject().SetActive(true);
  if (engine::TextMesh* layout = textLayout.Get()) {
    layout->GetSceneObject().SetActive(true);
    layout->SetText(engine::Format("{0},{1}", col, row));
  }
}

void MapGridView::RefreshWalkLayer(int walkLayer) {
  if (!ShowDebugInfo) return;
  engine::TextMesh* layer = textLayer.Get();
  if (!layer) return;
  layer->SetText(engine::Format("{0}", walkLayer));
  layer->SetColor(walkLayer == 1 ? engine::Color::Black() : engine::Color::Red());
}

void MapGridView::InitMapEdit(int floor, std::shared_ptr<HexGridGroup> group, float height) {
  floor_ = floor;
  group_ = std::move(group);
  // Takes effect on a new tile because selectState starts as Select, which differs from None; this
  // is what hides the skin at the start.
  FlushSkinState(GridEditState::None);
  if (floor != 0) return;
  if (engine::SpriteRenderer* skin = gridSkin.Get()) {
    engine::Transform& t = skin->GetTransform();
    engine::Vector3 p = t.Position();
    // Only floor 0, the invisible tile, has its skin lowered. The shift is relative to the present
    // world position, so a second call would lower it by height again.
    p.y -= height;
    t.SetPosition(p);
  }
}

void MapGridView::SetMesh(bool isActive) {
  if (engine::MeshRenderer* r = meshRenderer.Get()) r->SetEnabled(isActive);
}

void MapGridView::SetCollider(bool isActive) {
  GetSceneObject().SetActive(isActive);
}

void MapGridView::FlushSkinState(GridEditState state) {
  // A repeated state costs nothing. Since a new tile already counts as Select, asking for Select
  // before InitMapEdit has set None would return here without touching the skin.
  if (state == selectState) return;
  selectState = state;
  engine::Color colour = engine::Color::White();
  switch (state) {
    case GridEditState::None:
      Show(gridSkin, false);
      colour = kSkinPlain;
      break;
    case GridEditState::UnSelect:
      Show(gridSkin, true);
      colour = kSkinPlain;
      break;
    case GridEditState::Select:
      Show(gridSkin, true);
      colour = kSkinSelect;
      break;
    case GridEditState::Forbidden:
      Show(gridSkin, true);
      colour = kSkinForbidden;
      break;
  }
  if (engine::SpriteRenderer* skin = gridSkin.Get()) skin->SetColor(colour);
}

void MapGridView::SetForbidTag(bool isActive) {
  Show(forbidTag, isActive);
}

void MapGridView::SetArrivalTag(bool isActive) {
  // The flag, not the tag object, decides: it starts false, so a first call with false leaves the
  // tag as the scene has it.
  if (isActive == isArrival) return;
  isArrival = isActive;
  Show(arrivalTag, isActive);
}

void MapGridView::SetUp() {
  // group_ is kept after the removal, so group() still names the group the tile came from until
  // PlaceTarget replaces it.
  if (group_) group_->RemoveGrid();
  SetArrivalTag(false);
  if (engine::Collider* c = _collider.Get()) c->GetSceneObject().SetLayer(LiftedLayer);
}

void MapGridView::PlaceTarget() {
  // AddGrid runs while group_ still holds the old group; only then does the target move over. With
  // no target set, the tile ends up without a group.
  if (targetGroup_) targetGroup_->AddGrid(engine::MakeRef(*this));
  group_ = std::move(targetGroup_);
  targetGroup_.reset();
  if (engine::Collider* c = _collider.Get()) c->GetSceneObject().SetLayer(RestLayer());
}

void MapGridView::LoadMaterials() {
  auto load = [](const std::string& name) {
    engine::Ref<engine::Material> m = AssetUtils::XLoadMaterial(name);
    if (!m) engine::Debug::LogWarning("MapGridView: no material '" + name + "'");
    return m;
  };
  // With the default stem "Ice_Grass" the three loads ask for "Ice_Grass", "Ice_GrassDeep" and
  // "Ice_GrassNormal". A material that fails to load stays unset after the warning.
  enemyMaterial = load(enemyMaterial_Name);
  enemyMaterial_Deep = load(enemyMaterial_Name + "Deep");
  enemyMaterial_Normal = load(enemyMaterial_Name + "Normal");
  playerMaterial = load(playerMaterial_Name);
  playerMaterial_Deep = load(playerMaterial_Name + "Deep");
  playerMaterial_Normal = load(playerMaterial_Name + "Normal");
}

void MapGridView::SwitchMaterial(bool isPlayer_, bool isNow, bool allow) {
  if (isPlayer_ == isPlayer && !allow) return;
  // Only the two base materials are tested, but all six are loaded together. If a base material
  // could not be loaded, the next switch that gets this far tries again.
  if (!enemyMaterial || !playerMaterial) LoadMaterials();
  // Recorded before any animation, so a second request for the same camp during the tween returns
  // at the top unless `allow` is set, and PickMaterial already sees the new camp.
  isPlayer = isPlayer_;
  if (isNow) {
    ChangeMaterial();
    return;
  }
  engine::Ref<engine::Transform> model = Model(GetSceneObject());
  if (!model) {
    ChangeMaterial();
    return;
  }
  engine::Transform& t = *model;
  // Comes before the scale is read, because `rest` serves both as the base of the shrink and as
  // the size the model grows back to.
  engine::tween::KillByTarget(t, true);
  const engine::Vector3 rest = t.LocalScale();
  // Shrinks the model to 0.3 of its size, swaps the look at the smallest point, then grows it
  // back, 0.2 each way. The callback holds a bare `this`, hence the link of the sequence to this
  // view.
  engine::tween::NewSequence()
      .Append(engine::tween::Scale(t, rest * 0.3f, 0.2f).Ease(engine::tween::Ease::InBack))
      .Callback([this] {
        ChangeMaterial();
        engine::Ref<engine::Transform> anchor = SceneryAnchor(GetSceneObject());
        if (!anchor) return;
        engine::Ref<engine::Transform> scenery = FirstScenery(*anchor);
        if (!scenery) return;
        const std::string& name = scenery->GetSceneObject().Name();
        if (Contains(name, "ice") || Contains(name, "green")) anchor->SetLocalScale(anchor->LocalScale() * 0.3f);
      })
      .Append(engine::tween::Scale(t, rest, 0.2f).Ease(engine::tween::Ease::OutBack))
      .LinkTo(*this);
}

engine::Ref<engine::Material> MapGridView::PickMaterial() const {
  const engine::Ref<engine::Material>& base = isPlayer ? playerMaterial : enemyMaterial;
  const engine::Ref<engine::Material>& deep = isPlayer ? playerMaterial_Deep : enemyMaterial_Deep;
  const engine::Ref<engine::Material>& normal = isPlayer ? playerMaterial_Normal : enemyMaterial_Normal;
  // Three shades by column, shifted by one on odd rows, so that neighbours differ.
  const std::int64_t m = ((std::int64_t{HexPos.x} + 1) % 3 + 3) % 3;
  // The lowest bit also tells even from odd for negative rows. On an even row, columns 0, 1 and 2
  // give m = 1, 2 and 0, so deep, normal and base; on an odd row the same columns give base, deep
  // and normal. Column -1 gives m = 0, and the 64-bit sum keeps the +1 from overflowing at the
  // largest column.
  const bool even = (HexPos.y & 1) == 0;
  if (even) return m == 0 ? base : m == 1 ? deep : normal;
  return m == 0 ? normal : m == 1 ? base : deep;
}

void MapGridView::ChangeMaterial() {
  if (engine::MeshRenderer* r = meshRenderer.Get()) {
    const engine::Ref<engine::Material> picked = PickMaterial();
    // Every slot gets the same material, and a renderer with no slots yet is given one.
    const std::size_t slots = r->SharedMaterials().empty() ? 1 : r->SharedMaterials().size();
    r->SetSharedMaterials(std::vector<engine::Ref<engine::Material>>(slots, picked));
  }
  engine::Ref<engine::Transform> anchor = SceneryAnchor(GetSceneObject());
  if (!anchor) return;
  engine::Ref<engine::Transform> scenery = FirstScenery(*anchor);
  if (!scenery) return;
  const std::string name = scenery->GetSceneObject().Name();
  // The swap goes by the name of the scenery now standing, not by isPlayer, so each call turns ice
  // into green or green into ice. The match is case-sensitive, "ice" is tested first, and scenery
  // with neither word is left alone.
  const char* other = Contains(name, "ice") ? "Forest_green" : Contains(name, "green") ? "Forest_ice" : nullptr;
  if (!other) return;
  CreateScenery(anchor, other);
  engine::Destroy(scenery->GetSceneObject());
}

engine::Ref<engine::SceneObject> MapGridView::CreateScenery(engine::Ref<engine::Transform> parentTran,
                                                            std::string_view name) {
  if (name.empty()) return {};
  engine::Ref<engine::SceneObject> scenery = AssetUtils::XLoadSceneObject(name);
  if (!scenery) {
    engine::Debug::LogWarning("MapGridView: scenery '" + std::string(name) + "' is not an asset; none placed");
    return {};
  }
  // Parented keeping its world placement, then placed on the anchor.
  if (parentTran) scenery->GetTransform().SetParent(parentTran);
  scenery->GetTransform().SetLocalPosition(ConstUtils::SceneryPoint);
  return scenery;
}

engine::Ref<engine::Transform> MapGridView::Model(const engine::SceneObject& tile) {
  const engine::Transform& t = tile.GetTransform();
  return t.ChildCount() > 0 ? engine::MakeRef(t.GetChild(0)) : engine::Ref<engine::Transform>();
}

engine::Ref<engine::Transform> MapGridView::SceneryAnchor(const engine::SceneObject& tile) {
  engine::Ref<engine::Transform> model = Model(tile);
  return model ? model->Find("HexGridScene") : engine::Ref<engine::Transform>();
}

engine::Ref<engine::Collider> MapGridView::TileCollider(const engine::SceneObject& tile) {
  const engine::Transform* t = &tile.GetTransform();
  // Steps from tile to model, mesh and collider object, checking for a child before each step, so
  // a shorter chain gives an unset result.
  for (int depth = 0; depth < 3; ++depth) {
    if (t->ChildCount() == 0) return {};
    t = &t->GetChild(0);
  }
  return t->GetComponent<engine::Collider>();
}

engine::Ref<MapGridView> MapGridView::FromColliderTransform(const engine::Transform& hit) {
  // The reverse of TileCollider: one step up here and two in the loop. If a parent is missing, the
  // loop stops and the result is unset.
  engine::Ref<engine::Transform> t = Up(hit);
  for (int depth = 1; depth < 3 && t; ++depth) t = Up(*t);
  return t ? t->GetComponent<MapGridView>() : engine::Ref<MapGridView>();
}

engine::Ref<engine::Transform> MapGridView::FirstScenery(const engine::Transform& anchor) {
  for (int i = 0; i < anchor.ChildCount(); ++i) {
    engine::Transform& child = anchor.GetChild(i);
    // ChangeMaterial adds the new scenery before destroying the old, so both can hang on the
    // anchor for a while; skipping the one marked for destruction finds the new one.
    if (!child.GetSceneObject().IsDestroyPending()) return engine::MakeRef(child);
  }
  return {};
}
