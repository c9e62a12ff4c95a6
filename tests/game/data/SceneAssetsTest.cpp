// The shipped templates against the geometry the code relies on: the tile measures what the melee
// reach rule of the tables assumes; whatever the cameras can see lies over the "Water" collider of
// the level scene, with pitch limits above half the field of view; the lobby dialog's plane keeps
// every distance on it short enough for the star flight; and the settings dialog's mask covers
// its own controls while the language panel is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/l10n/Localize.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/barracks/DragManager.h"
#include "game/config/CameraConfig.h"
#include "game/config/ConstUtils.h"
#include "game/level/GameMapController.h"
#include "game/lobby/UIMainDialog.h"
#include "game/mapgrid/MapGridView.h"
#include "game/presentation/audio/MusicMannager.h"
#include "game/presentation/camera/CameraPerspective.h"
#include "game/presentation/ui/AnimatedButton.h"
#include "game/presentation/ui/UISettingDialog.h"
#include "game/shell/GameClient.h"
#include "game/shell/SceneComponent.h"
#include "game/storage/StorageAccountInfo.h"
#include "game/storage/UserComponent.h"
#include "tests/game/data/AssetCheck.h"
#include "tests/game/shell/DialogFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Measures shipped templates in a running engine and holds the numbers against limits that the
// game code and tables take for granted. The tile, camera and lobby suites share this fixture,
// which indexes the shipped bundles. The camera suite derives poses from CameraConfig and the
// controller's limits and casts viewport rays into the lifted level scene, while the lobby suite
// repeats one measurement for three screen sizes. The settings suite builds on the dialog fixture
// instead, since it needs a UI camera, taps and shown dialogs to find out which control lies in
// front at a point.
class SceneAssetsTest : public ::testing::Test {
 protected:
  SceneAssetsTest() : te(assetcheck::ShippedEngine()) {
    EXPECT_TRUE(te.Assets().Initialize(assetcheck::BundlesFolder()));
  }

  engine::test::TestEngine te;
};

// ---------------------------------------------------------------------------------------------
// The tile

class SceneAssetsTileTest : public SceneAssetsTest {};

TEST_F(SceneAssetsTileTest, TheTileMeasuresWhatTheIslandLayoutAndTheMeleeReachAssume) {
  GameMapController& map = te.Create("IslandRoot")->AddComponent<GameMapController>();
  const engine::Ref<engine::SceneObject> tile = te.Instantiate(GameMapController::HexGridAddress);
  ASSERT_TRUE(tile);
  // Takes the floor height from the instantiated tile, so it has to run before HexGrid_height is
  // read.
  map.SetHexGrid_height(*tile);
  // ShippedDataTest computes its melee distances with the same kTileHeight. If the template's
  // height changes, this check fails first and shows that the constant, and the reach rules
  // resting on it, must follow.
  EXPECT_NEAR(map.HexGrid_height, assetcheck::kTileHeight, 1e-4f)
      << "HexGrid: a floor must be as high as the melee reach rule of the tables assumes";
  // Pointy-top cells of radius HexGridSize: neighbours sqrt(3) r apart, a cell 2 r long.
  EXPECT_NEAR(map.HexGrid_width(), std::sqrt(3.f) * ConstUtils::HexGridSize, 1e-3f)
      << "HexGrid: the tile must be as wide as the distance between neighbouring cells";
  EXPECT_NEAR(map.HexGrid_length(), 2 * ConstUtils::HexGridSize, 1e-3f)
      << "HexGrid: the tile must be as long as a cell";

  const engine::Ref<engine::Collider> collider = MapGridView::TileCollider(*tile);
  ASSERT_TRUE(collider) << "HexGrid: the tile needs its collider";
  EXPECT_EQ(collider->GetSceneObject().Layer(), engine::Layers::FromName("Grid"))
      << "HexGrid: the tile's collider is picked on the layer Grid";
  // Counts the transforms strictly between the collider and the tile's root. With the collider
  // under A, A under B and B under the root, the loop counts A and B, depth is 2, and depth + 1
  // gives the 3 levels expected below.
  int depth = 0;
  for (engine::Ref<engine::Transform> t = collider->GetTransform().Parent(); t && t.Get() != &tile->GetTransform();
       t = t->Parent())
    ++depth;
  EXPECT_EQ(depth + 1, 3) << "HexGrid: the collider lies three levels below the tile's root";
}

// ---------------------------------------------------------------------------------------------
// What the cameras see

struct CameraPose {
  // Goes into the failure messages; list entries carry their index, as in LobbyPosList[0], and
  // derived poses their pitch and distance too.
  std::string name;
  Vector3 position;
  // Angles in degrees: x is the pitch, positive when looking down, and y the yaw.
  Vector3 euler;
};

class SceneAssetsCameraTest : public SceneAssetsTest {
 protected:
  // Every preset, also at the controller's pitch limits and distance limits about its ground
  // point.
  std::vector<CameraPose> Poses(const Camkit::Cameras::CameraPerspective& controller) const {
    const CameraConfig* config = CameraConfig::Instance();
    std::vector<CameraPose> presets;
    // Without a config the list stays empty, which the calling test turns into a failure by
    // asserting a minimum number of poses.
    if (!config) return presets;
    presets.push_back({"DefaultCameraInfo", config->DefaultCameraInfo.Position, config->DefaultCameraInfo.EulerAngles});
    presets.push_back({"BattleCameraInfo", config->BattleCameraInfo.Position, config->BattleCameraInfo.EulerAngles});
    presets.push_back({"LineUpCameraInfo", config->LineUpCameraInfo.Position, config->LineUpCameraInfo.EulerAngles});
    const auto list = [&presets](const char* name, const std::vector<BattleSceneCameraInfo>& entries) {
      for (std::size_t i = 0; i < entries.size(); ++i)
        presets.push_back(
            {std::string(name) + "[" + std::to_string(i) + "]", entries[i].Position, entries[i].EulerAngles});
    };
    list("LobbyPosList", config->LobbyPosList);
    list("BattlePosList", config->BattlePosList);
    list("LineupPosList", config->LineupPosList);
    list("LineupPosList1", config->LineupPosList1);
    std::vector<CameraPose> poses;
    // A preset that looks down yields five poses: itself and the four pairs of lowest or highest
    // pitch with shortest or longest distance.
    for (const CameraPose& p : presets) {
      poses.push_back(p);
      const Vector3 forward = engine::Quaternion::Euler(p.euler) * Vector3::Forward();
      // forward.y is the divisor below. It is 0 for a level view and positive for an upward one,
      // whose line meets the ground behind the camera. The negated form also skips a NaN.
      if (!(forward.y < 0)) continue;  // reported by the pitch check
      // The point where the line of sight meets y = 0. At height 10 and a pitch of 30 degrees
      // forward.y is -0.5, so the point lies -10 / -0.5 = 20 units along the line.
      const Vector3 ground = p.position + forward * (-p.position.y / forward.y);
      for (float pitch : {controller.PitchMinMax.x, controller.PitchMinMax.y})
        for (float distance : {controller.minMaxDistance.x, controller.minMaxDistance.y}) {
          // Keeps the preset's yaw and drops its roll. The camera is then set back from the ground
          // point against the new direction, so that point stays in the centre of the view.
          const Vector3 euler{pitch, p.euler.y, 0};
          const Vector3 look = engine::Quaternion::Euler(euler) * Vector3::Forward();
          poses.push_back({p.name + " at pitch " + std::to_string(pitch) + ", distance " + std::to_string(distance),
                           ground - look * distance, euler});
        }
    }
    return poses;
  }
};

TEST_F(SceneAssetsCameraTest, EveryPointerRayOfEveryCameraPoseHitsTheWater) {
  const std::vector<std::string> roots = assetcheck::LiftToSceneRoots(te, SceneComponent::kSceneMain);
  ASSERT_FALSE(roots.empty()) << "GameMain: missing";
  const engine::Ref<engine::SceneObject> eye = te.Instantiate("TouchCamera");
  ASSERT_TRUE(eye) << "TouchCamera: missing";
  const engine::Ref<engine::Camera> camera = eye->GetComponent<engine::Camera>();
  const engine::Ref<Camkit::Cameras::CameraPerspective> controller =
      eye->GetComponent<Camkit::Cameras::CameraPerspective>();
  ASSERT_TRUE(camera && controller) << "TouchCamera: needs its camera and its CameraPerspective";
  // Switched off so that the controller does not put its own pose in place of the ones set below.
  controller->SetEnabled(false);
  const float halfView = camera->FieldOfView() / 2;
  // The upper edge of the view is raised by half the field of view: at a field of view of 60, a
  // pitch of 30 would make the top rays exactly level, and they would not come down to the water.
  EXPECT_GT(controller->PitchMinMax.x, halfView)
      << "TouchCamera: the lowest pitch must stay above half the field of view, or the top of the view "
         "looks over the horizon";
  EXPECT_LT(controller->PitchMinMax.y, 90.f) << "TouchCamera: the highest pitch must stay below 90";

  // The mask holds both pick layers, but no level has been built here, so the water itself is
  // expected as the first hit.
  const int pick = engine::Layers::Mask({"Grid", "Water"});
  const int water = engine::Layers::FromName("Water");
  const std::vector<CameraPose> poses = Poses(*controller);
  // More than the three single presets must have come together; an empty list would let the loop
  // below pass without casting a ray.
  ASSERT_GT(poses.size(), 3u) << "CameraConfig: no presets";
  for (const CameraPose& pose : poses) {
    // Both ends are inclusive because the derived poses sit exactly on the limits. The check
    // therefore bears on the presets as they stand in the config.
    EXPECT_TRUE(pose.euler.x >= controller->PitchMinMax.x && pose.euler.x <= controller->PitchMinMax.y)
        << "CameraConfig." << pose.name << ": pitch " << pose.euler.x << " lies outside TouchCamera's limits";
    eye->GetTransform().SetPosition(pose.position);
    eye->GetTransform().SetRotation(engine::Quaternion::Euler(pose.euler));
    // Width over height in portrait: 0.5625 for a phone and 0.75 for a tablet, whose view reaches
    // further to the sides.
    for (float aspect : {1080.f / 1920.f, 3.f / 4.f}) {
      camera->SetAspect(aspect);
      // The corners bound the view. If their rays meet a flat rectangular surface, the rays
      // between them land inside the outline of those four hits, so no denser sampling is needed.
      for (const Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1), Vector2(0.5f, 0.5f)}) {
        const engine::Ray ray = camera->ViewportToRay(corner);
        // Uses DragManager's own ray length, so a surface further away than that counts as a miss
        // here.
        const auto hit = engine::Physics::Raycast(ray, DragManager::RayLength, pick);
        ASSERT_TRUE(hit && hit->collider)
            << "GameMain: the pointer ray through (" << corner.x << ", " << corner.y << ") of CameraConfig."
            << pose.name << " at aspect " << aspect << " hits neither Grid nor Water";
        EXPECT_EQ(hit->collider->GetSceneObject().Layer(), water);
      }
    }
  }
}

TEST_F(SceneAssetsCameraTest, TheWaterLiesBelowTheLowestTile) {
  assetcheck::LiftToSceneRoots(te, SceneComponent::kSceneMain);
  const engine::Ref<engine::SceneObject> water = engine::SceneObject::Find("Water");
  ASSERT_TRUE(water) << "GameMain: needs the root Water";
  const engine::Ref<engine::BoxCollider> box = water->GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(box) << "GameMain: Water needs a box collider";
  EXPECT_EQ(water->Layer(), engine::Layers::FromName("Water")) << "GameMain: Water lies on the layer Water";
  // A floor-1 tile stands on the ground (y 0) of its cell.
  const engine::Ref<engine::SceneObject> tile = te.Instantiate(GameMapController::HexGridAddress);
  ASSERT_TRUE(tile);
  const engine::MeshRenderer* mesh = tile->GetComponent<MapGridView>()->meshRenderer.Get();
  ASSERT_TRUE(mesh);
  // The top of the water's box against the lowest point of the tile's mesh; equal heights pass.
  EXPECT_LE(box->Bounds().Max().y, mesh->GetBounds().Min().y)
      << "GameMain: Water must lie below every tile, or it takes the picks meant for them";
}

// ---------------------------------------------------------------------------------------------
// The lobby dialog's plane

struct ScreenCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  std::string name;
  int width = 0;
  int height = 0;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

class SceneAssetsLobbyPlaneTest : public SceneAssetsTest, public ::testing::WithParamInterface<ScreenCase> {};

// The star flies between points of the lobby dialog's plane in 0.4 s + 2 x distance / 60; it
// must land before the stage title's 1.2 s, so no two points of the plane lie 24 units apart.
TEST_P(SceneAssetsLobbyPlaneTest, EveryDistanceOnTheLobbyPlaneStaysBelow24Units) {
  // Set before the camera and the dialog are created, so that both start out with this screen
  // size.
  engine::platform::Screen::SetResolution(GetParam().width, GetParam().height);
  const engine::Ref<engine::SceneObject> eye = te.Instantiate("UICamera");
  ASSERT_TRUE(eye) << "UICamera: missing";
  const engine::Ref<engine::Camera> camera = eye->GetComponent<engine::Camera>();
  ASSERT_TRUE(camera);
  const engine::Ref<engine::SceneObject> lobby = te.Instantiate("UIMainDialog");
  ASSERT_TRUE(lobby);
  const engine::Ref<engine::ui::Canvas> canvas = lobby->GetComponent<engine::ui::Canvas>();
  ASSERT_TRUE(canvas);
  // Camera and dialog are separate templates, so the link is made here, ahead of the step after
  // which the corners are read.
  canvas->worldCamera = camera;
  te.Step();
  std::vector<Vector3> points;
  // Corners are enough: the longest distance within a set of flat rectangles lies between two of
  // their corners, so inner points cannot add a longer one.
  for (const engine::Ref<engine::ui::RectTransform>& rect :
       lobby->GetComponentsInChildren<engine::ui::RectTransform>(false))
    for (const Vector3& corner : rect->WorldCorners()) points.push_back(corner);
  ASSERT_FALSE(points.empty());
  float longest = 0;
  for (const Vector3& a : points)
    for (const Vector3& b : points) longest = std::max(longest, Vector3::Distance(a, b));
  // A layout collapsed to a point would satisfy the upper bound below without having measured
  // anything.
  EXPECT_GT(longest, 1.f) << "UIMainDialog: the plane has no size";
  // At 24 units the flight would take 0.4 + 2 x 24 / 60 = 1.2 s, the very moment of the stage
  // title, hence strictly less.
  EXPECT_LT(longest, 24.f) << "UIMainDialog: two points of the lobby plane lie " << longest
                           << " units apart; the star flight would outlast the stage title";
}

// The generator replaces the running number at the end of the test name, giving for example
// Screens/SceneAssetsLobbyPlaneTest.EveryDistanceOnTheLobbyPlaneStaysBelow24Units/Phone1080x1920.
INSTANTIATE_TEST_SUITE_P(Screens, SceneAssetsLobbyPlaneTest,
                         ::testing::Values(ScreenCase{"Phone1080x1920", 1080, 1920},
                                           ScreenCase{"Tablet1536x2048", 1536, 2048},
                                           ScreenCase{"Tall1080x2400", 1080, 2400}),
                         [](const auto& p) { return p.param.name; });

// ---------------------------------------------------------------------------------------------
// The settings dialog's mask

class SceneAssetsSettingsMaskTest : public dialogtest::DialogFixture {
 protected:
  // Puts in place what is reached through statics while the dialog runs: the current event system,
  // the user in GameClient with an in-memory account, and the audio manager.
  SceneAssetsSettingsMaskTest() : DialogFixture(assetcheck::ShippedEngine()) {
    EXPECT_TRUE(engine.Assets().Initialize(assetcheck::BundlesFolder()));
    engine.Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine::Ref<engine::SceneObject> client = engine.Create("GameClient");
    user = engine::MakeRef(client->AddComponent<UserComponent>());
    user->AccountInfo = &account;
    GameClient::SetUser(user);
    engine.Create("Audio")->AddComponent<MusicMannager>().Init();
  }
  // The component holds a bare pointer to the member account, which is destroyed before the base
  // fixture and its engine. Clearing it here keeps the component from pointing at a dead object
  // during that teardown.
  ~SceneAssetsSettingsMaskTest() override {
    if (user) user->AccountInfo = nullptr;
  }

  Vector2 Centre(const engine::Transform& t) const {
    const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&t);
    // A transform without a rectangle has no centre to tap; the zero point is returned in its
    // place.
    if (!rect) return {};
    const auto corners = rect->WorldCorners();
    // Corners 0 and 2 are diagonally opposite, so half their sum is the middle of the rectangle
    // wherever its pivot lies. The camera then turns that world point into screen coordinates, as
    // taps and raycasts take them.
    const Vector3 screen = uiCamera->WorldToScreen((corners[0] + corners[2]) * 0.5f);
    return {screen.x, screen.y};
  }
  // The front-most UI object at the control's centre is the control or one of its children.
  static bool Reaches(const engine::Transform& control, Vector2 at) {
    const std::vector<engine::ui::RaycastResult> hits = engine::ui::EventSystem::Current()->RaycastAll(at);
    if (hits.empty() || !hits.front().gameObject) return false;
    // Climbs from the object that was hit to the root, since a label or icon lying in front of its
    // button still belongs to that button.
    for (const engine::Transform* t = &hits.front().gameObject->GetTransform(); t; t = t->Parent().Get())
      if (t == &control) return true;
    return false;
  }
  // The dialog's own pressable controls, those of the language panel left out.
  static std::vector<engine::Transform*> OwnControls(UISettingDialog& d) {
    std::vector<engine::Transform*> controls;
    // Null when the dialog has no panel. The loop below compares non-null ancestors with it, so no
    // control is then left out.
    const engine::Transform* panel = d.languagePanel ? &d.languagePanel->GetTransform() : nullptr;
    const auto outsidePanel = [panel](const engine::Transform& t) {
      for (const engine::Transform* p = &t; p; p = p->Parent().Get())
        if (p == panel) return false;
      return true;
    };
    // Two passes gather the dialog's two sorts of control: animated buttons here, and selectables
    // such as the sliders in the next loop.
    for (const auto& b : d.GetComponentsInChildren<AnimatedButton>(false))
      if (outsidePanel(b->GetTransform())) controls.push_back(&b->GetTransform());
    for (const auto& s : d.GetComponentsInChildren<engine::ui::Selectable>(false))
      if (outsidePanel(s->GetTransform())) controls.push_back(&s->GetTransform());
    return controls;
  }

  LocalStorage::StorageAccountInfo account;
  engine::Ref<UserComponent> user;
};

TEST_F(SceneAssetsSettingsMaskTest, EveryReferenceOfTheSettingsDialogIsBound) {
  const engine::Ref<engine::SceneObject> instance = engine.Instantiate("UISettingDialog");
  ASSERT_TRUE(instance) << "UISettingDialog: missing";
  const engine::Ref<UISettingDialog> d = instance->GetComponent<UISettingDialog>();
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->soundFxSliderItem && d->musicSliderItem && d->backBtn && d->vibrationBtn && d->onObj && d->offObj &&
              d->languageBtn && d->languageText && d->privacyPolicyBtn && d->termOfServiceBtn && d->languagePanel &&
              d->languageMask)
      << "UISettingDialog: every reference of the dialog is set in its template";
  EXPECT_TRUE(d->languageText && d->languageText->GetComponent<engine::l10n::Localize>())
      << "UISettingDialog: the language button's label needs its Localize";
  for (const engine::Ref<UISettingListItem>& row : {d->soundFxSliderItem, d->musicSliderItem}) {
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->soundFxSlider && row->offImg && row->onImg)
        << "UISettingDialog: the row " << row->GetSceneObject().Name() << " needs its slider and both icons";
  }
  // Catches rows whose types are swapped: their references would still be bound, yet each slider
  // would control the other volume.
  EXPECT_EQ(d->soundFxSliderItem->sliderType, SliderType::SoundFx);
  EXPECT_EQ(d->musicSliderItem->sliderType, SliderType::Music);
  const UILanguagePanel& panel = *d->languagePanel;
  EXPECT_TRUE(panel.itemParent && panel.languageItemObj && panel.backBtn && panel.chooseSprite && panel.unChooseSprite)
      << "UISettingDialog: every reference of the language panel is set in its template";
  ASSERT_TRUE(panel.languageItemObj);
  const engine::SceneObject& item = *panel.languageItemObj;
  EXPECT_FALSE(item.ActiveSelf()) << "UISettingDialog: the language item is an inactive template";
  EXPECT_TRUE(item.GetComponent<AnimatedButton>() && item.GetComponent<engine::ui::Image>())
      << "UISettingDialog: the language item is a button with an image";
  ASSERT_GT(item.GetTransform().ChildCount(), 0);
  // The label is taken by position, not by name, so a new child placed in front of it breaks this
  // rule.
  const engine::Transform& label = item.GetTransform().GetChild(0);
  EXPECT_TRUE(label.GetComponent<engine::ui::Text>() && label.GetComponent<engine::l10n::Localize>())
      << "UISettingDialog: the language item's first child is its localised label";
}

TEST_F(SceneAssetsSettingsMaskTest, TheMaskCoversTheDialogsOwnControlsWhileTheLanguagePanelIsUp) {
  engine::platform::Screen::SetResolution(1080, 1920);
  const engine::Ref<UISettingDialog> d =
      dialogtest::DialogUtil::ShowDialog<UISettingDialog>(dialogtest::DialogShowOption::kStack);
  ASSERT_TRUE(d) << "UISettingDialog: does not show";
  engine.Step();
  const std::vector<engine::Transform*> controls = OwnControls(*d);
  // Back, vibration, language, privacy and terms are the five buttons, and the two rows add a
  // slider each. Without this minimum an empty list would pass both loops.
  ASSERT_GE(controls.size(), 7u) << "UISettingDialog: two sliders and five buttons";
  // The baseline for the second loop: a control that could not be reached even now would pass the
  // later negative check for the wrong reason.
  for (const engine::Transform* c : controls)
    EXPECT_TRUE(Reaches(*c, Centre(*c))) << "UISettingDialog: " << c->GetSceneObject().Name()
                                         << " is covered while the language panel is down";
  ASSERT_TRUE(d->languageBtn);
  engine.Input().Tap(Centre(d->languageBtn->GetTransform()));
  // Waits out the panel's own animation time plus a margin of 0.2 s, so that the mask and panel
  // are judged in their final place.
  engine.StepSeconds(UISettingDialog::kPanelSeconds + 0.2f);
  ASSERT_TRUE(d->languageMask && d->languageMask->ActiveSelf())
      << "UISettingDialog: a tap on the language button puts the mask up";
  ASSERT_EQ(d->languagePanel->languageItemDic.size(), 2u) << "UISettingDialog: an item per enabled language";
  for (const engine::Transform* c : controls)
    EXPECT_FALSE(Reaches(*c, Centre(*c)))
        << "UISettingDialog: " << c->GetSceneObject().Name() << " can still be pressed while the language panel is up";
  // The mask must lie behind the panel. One that covered the language items as well would still
  // pass the loop before this one.
  for (const auto& [language, item] : d->languagePanel->languageItemDic)
    EXPECT_TRUE(Reaches(*item, Centre(*item))) << "UISettingDialog: the item of " << language << " is covered";
  ASSERT_TRUE(d->languagePanel->backBtn);
  const engine::Transform& back = d->languagePanel->backBtn->GetTransform();
  EXPECT_TRUE(Reaches(back, Centre(back))) << "UISettingDialog: the language panel's back button is covered";
}

}  // namespace
