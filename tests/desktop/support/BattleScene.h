#pragma once
// A scene the size of a battle, built from what the game has: both islands of an 11-column level
// through the island builder on the shipped tiles (floors of two on every third cell), 30 units
// a side as unit-sized mesh renderers in the friend and enemy materials on the islands' tiles,
// an HP bar over each unit (a world-space canvas with its frame and fill), a camera over both
// islands, and one full-screen dialog canvas (a translucent backdrop, top and bottom panels with
// labels, three textured buttons, a skill icon with a radial fill).

#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/test/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GameMapController;

namespace desktoptest {

class BattleScene {
 public:
  static constexpr int kColumns = 11;
  static constexpr int kPlayerRows = 4;
  static constexpr int kEnemyRows = 6;
  static constexpr int kUnitsPerSide = 30;

  // The engine must have the shipped data folder (Options::data); registers the game's types.
  explicit BattleScene(engine::test::TestEngine& te);
  BattleScene(const BattleScene&) = delete;
  BattleScene& operator=(const BattleScene&) = delete;
  ~BattleScene();

  engine::Camera& MainCamera() const { return *camera_; }
  GameMapController& Map() const { return *map_; }
  const std::vector<engine::Ref<engine::MeshRenderer>>& Friends() const { return friends_; }
  const std::vector<engine::Ref<engine::MeshRenderer>>& Enemies() const { return enemies_; }
  const std::vector<engine::Ref<engine::ui::Image>>& HpFills() const { return hpFills_; }
  engine::ui::Canvas& Dialog() const { return *dialog_; }
  const engine::Material& FriendMaterial() const { return *friendMaterial_; }
  const engine::Material& EnemyMaterial() const { return *enemyMaterial_; }
  engine::ui::Button& SkillButton() const { return *skillButton_; }
  // Tiles drawn (both islands, the invisible copies left out).
  int TileCount() const;

 private:
  void BuildIslands();
  void PlaceUnits();
  void BuildDialog();

  engine::test::TestEngine& te_;
  engine::Ref<engine::SceneObject> client_;
  GameMapController* map_ = nullptr;
  engine::Camera* camera_ = nullptr;
  std::unique_ptr<engine::Material> friendMaterial_;
  std::unique_ptr<engine::Material> enemyMaterial_;
  std::unique_ptr<engine::Texture> buttonTexture_;
  std::unique_ptr<engine::Sprite> buttonSprite_;
  std::vector<engine::Ref<engine::MeshRenderer>> friends_;
  std::vector<engine::Ref<engine::MeshRenderer>> enemies_;
  std::vector<engine::Ref<engine::ui::Image>> hpFills_;
  engine::ui::Canvas* dialog_ = nullptr;
  engine::ui::Button* skillButton_ = nullptr;
};

}  // namespace desktoptest
