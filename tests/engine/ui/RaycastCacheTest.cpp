// Raycasts read a kept list of targets per canvas: after each change of the hierarchy, of a
// target or of what lies above it, a raycast finds what one on a screen built with the change finds.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "UiFixture.h"

namespace enginetest {
namespace {

// A camera-mode canvas: a clipped View whose Content holds cards (a frame with an icon each)
// under a group, and an overlay canvas with a banner.
struct Board {
  // The scene objects are created through global calls, so a TestEngine must be alive first. The
  // test declares the engine before the Board for that reason, which also means the Board goes
  // away before the engine does.
  Board() {
    auto camObject = SceneObject::Create("Camera");
    camObject->GetTransform().SetLocalPosition({0, 0, -10});
    camera = &camObject->AddComponent<FakeCamera>();
    camera->SetPerspective(60, {1080, 1920});
    root = &MakeRect("Root");
    auto& canvas = root->GetSceneObject().AddComponent<ui::Canvas>();
    canvas.renderMode = ui::RenderMode::Camera;
    canvas.worldCamera = Ref<ui::ICanvasCamera>(camera);
    // View is 900 tall and Content below is 1400, so 500 units of Content lie beyond the mask's
    // height. This gives the mask, scroll and resize cases something to hide or reveal.
    view = &MakeBox("View", *root, {100, 400}, {800, 900});
    view->GetSceneObject().AddComponent<Box>();
    mask = &view->GetSceneObject().AddComponent<ui::RectMask>();
    content = &MakeBox("Content", *view, {0, 0}, {800, 1400});
    group = &content->GetSceneObject().AddComponent<ui::CanvasGroup>();
    for (int i = 0; i < 6; ++i) {
      // Two columns and three rows: card 3 gets (400, 450) and card 5 gets (400, 900). Cards of
      // 380 by 430 on a pitch of 400 by 450 leave gaps of 20, so neighbouring cards do not overlap
      // until a case moves them.
      const float x = static_cast<float>((i % 2) * 400);
      const float y = static_cast<float>((i / 2) * 450);
      ui::RectTransform& card = MakeBox("Card" + std::to_string(i), *content, {x, y}, {380, 430});
      card.GetSceneObject().AddComponent<Box>();
      ui::RectTransform& icon = MakeBox("Icon" + std::to_string(i), card, {40, 40}, {300, 300});
      icon.GetSceneObject().AddComponent<Box>();
      cards[i] = &card;
    }
    banner = &MakeRect("Banner");
    banner->GetSceneObject().AddComponent<ui::Canvas>();
    MakeBox("Strip", *banner, {0, 1500}, {1080, 200}).GetSceneObject().AddComponent<Box>();
    system = &SceneObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
  }

  // What raycasts at a few points find, front-most first.
  std::string Read() const {
    // Each point writes its own line even when nothing is hit, so a lost hit and a hit that moved
    // to another point both alter the string. Order, depth, world position and distance all take
    // part in the comparison.
    std::string s;
    for (const Vector2 at : {Vector2{300, 600}, Vector2{700, 1000}, Vector2{150, 1550}, Vector2{520, 1280}}) {
      char buffer[160];
      std::snprintf(buffer, sizeof buffer, "at (%g, %g):", at.x, at.y);
      s += buffer;
      for (const ui::RaycastResult& r : system->RaycastAll(at)) {
        // Six significant digits keep rounding noise in the last bits of a float from counting as
        // a difference between two boards.
        std::snprintf(buffer, sizeof buffer, " %s#%d@(%.6g, %.6g, %.6g)d%.6g", r.gameObject->Name().c_str(), r.depth,
                      r.worldPosition.x, r.worldPosition.y, r.worldPosition.z, r.distance);
        s += buffer;
      }
      s += "\n";
    }
    return s;
  }

  // These pointers do not own what they point to. A case that destroys a card leaves its entry in
  // cards as it was, so after the change only objects known to survive may be used; Read goes
  // through system alone.
  FakeCamera* camera = nullptr;
  ui::RectTransform* root = nullptr;
  ui::RectTransform* view = nullptr;
  ui::RectMask* mask = nullptr;
  ui::RectTransform* content = nullptr;
  ui::CanvasGroup* group = nullptr;
  ui::RectTransform* cards[6] = {};
  ui::RectTransform* banner = nullptr;
  ui::EventSystem* system = nullptr;
};

// The result of the lookup is dereferenced unchecked, so the object must carry a Graphic. The
// cards do, through the Box added in the constructor.
ui::Graphic& GraphicOf(ui::RectTransform& r) {
  return *r.GetSceneObject().GetComponent<ui::Graphic>();
}

// The change is run twice, on two Boards in two engines, so it must reach objects only through the
// Board it is given and keep no state between calls.
struct RaycastChange {
  const char* name;
  std::function<void(Board&)> change;
};
// GoogleTest finds this by argument-dependent lookup and prints a failing case by name instead of
// as raw bytes.
void PrintTo(const RaycastChange& c, std::ostream* os) { *os << c.name; }

class RaycastCacheTest : public ::testing::TestWithParam<RaycastChange> {};

// The first board is read before the change, so its targets are already kept when the change
// comes; the second is changed before the test's own first read. Equal strings mean that nothing
// stale was left in the kept lists.
TEST_P(RaycastCacheTest, HitsEqualThoseOfAFreshScreen) {
  const RaycastChange& c = GetParam();
  std::string changed;
  {
    // The inner scope ends the first engine and its scene before the second one starts, so the two
    // screens never exist together.
    engine::test::TestEngine engine;
    Board board;
    engine.Step(1);
    const std::string before = board.Read();
    // A second read with nothing changed must repeat the first. Otherwise a later difference could
    // not be put down to the change.
    ASSERT_EQ(before, board.Read());
    // No step runs between the change and the next read, so the raycast itself has to notice the
    // change rather than rely on a frame passing.
    c.change(board);
    changed = board.Read();
    // Without this, a change that misses all four points would pass the final comparison and prove
    // nothing.
    EXPECT_NE(changed, before) << "the case changes what raycasts find";
  }
  engine::test::TestEngine engine;
  Board board;
  c.change(board);
  EXPECT_EQ(changed, board.Read());
}

// The name of each entry becomes part of the test name, so it must be unique and hold only
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Changes, RaycastCacheTest,
    ::testing::Values(
        RaycastChange{"CardDeactivated", [](Board& b) { b.cards[0]->GetSceneObject().SetActive(false); }},
        RaycastChange{"GraphicDisabled", [](Board& b) { GraphicOf(*b.cards[3]).SetEnabled(false); }},
        RaycastChange{"RaycastTargetCleared", [](Board& b) { GraphicOf(*b.cards[0]).raycastTarget = false; }},
        RaycastChange{"GraphicAdded",
                      [](Board& b) { MakeBox("Badge", *b.cards[0], {0, 0}, {380, 430}).GetSceneObject().AddComponent<Box>(); }},
        RaycastChange{"CardDestroyed", [](Board& b) { engine::DestroyImmediate(b.cards[3]->GetSceneObject()); }},
        RaycastChange{"CardReordered", [](Board& b) { b.cards[0]->SetAsLastSibling(); }},
        RaycastChange{"CardReparented", [](Board& b) { b.cards[3]->SetParent(*b.root, false); }},
        RaycastChange{"CardMoved", [](Board& b) { b.cards[0]->SetAnchoredPosition({350, 150}); }},
        RaycastChange{"ContentScrolled", [](Board& b) { b.content->SetAnchoredPosition({0, -600}); }},
        RaycastChange{"GroupStopsRaycasts", [](Board& b) { b.group->blocksRaycasts = false; }},
        RaycastChange{"InnerGroupIgnoresParents",
                      [](Board& b) {
                        // The outer group alone would stop the hits on every card. The group added
                        // to Card3 ignores it, so the cards below one parent end up with different
                        // answers.
                        b.group->blocksRaycasts = false;
                        b.cards[3]->GetSceneObject().AddComponent<ui::CanvasGroup>().ignoreParentGroups = true;
                      }},
        RaycastChange{"MaskDisabled", [](Board& b) { b.mask->SetEnabled(false); }},
        RaycastChange{"ViewShrunk", [](Board& b) { b.view->SetSizeDelta({800, 400}); }},
        RaycastChange{"CameraMoved", [](Board& b) { b.camera->GetTransform().SetLocalPosition({2, 1, -12}); }},
        RaycastChange{"NestedCanvasDisabled",
                      [](Board& b) { b.cards[0]->GetSceneObject().AddComponent<ui::Canvas>().SetEnabled(false); }},
        RaycastChange{"BannerCanvasDisabled",
                      [](Board& b) { b.banner->GetSceneObject().GetComponent<ui::Canvas>()->SetEnabled(false); }},
        // Each canvas keeps its own targets: a change leaves the other canvas's list alone, and
        // a move between canvases or out of them reaches both ends.
        RaycastChange{"CardMovedToBanner", [](Board& b) { b.cards[0]->SetParent(*b.banner, false); }},
        RaycastChange{"CardTakenOutOfCanvas", [](Board& b) { b.cards[3]->SetParent(Ref<engine::Transform>(), false); }},
        RaycastChange{"StripDestroyedWhileCardsWarm",
                      [](Board& b) {
                        (void)b.Read();
                        // Strip is the only child the Board gives to Banner, hence index 0. The
                        // read just before makes sure that both canvases have their lists when it
                        // is destroyed.
                        engine::DestroyImmediate(b.banner->GetChild(0).GetSceneObject());
                      }},
        // The root canvas found above a canvas follows the objects on its way up.
        RaycastChange{"RootPutUnderOverlay",
                      [](Board& b) {
                        ui::RectTransform& holder = MakeRect("Holder");
                        holder.GetSceneObject().AddComponent<ui::Canvas>();
                        (void)b.Read();
                        // Reading after Holder was made leaves this reparenting as the only change
                        // since the lists were last used. Root's canvas turns from a root canvas
                        // into a nested one without being touched itself.
                        b.root->SetParent(holder, false);
                      }},
        RaycastChange{"CanvasAboveRootEnabled",
                      [](Board& b) {
                        ui::RectTransform& holder = MakeRect("Holder");
                        holder.GetSceneObject().AddComponent<ui::Canvas>().SetEnabled(false);
                        b.root->SetParent(holder, false);
                        (void)b.Read();
                        // The hierarchy stays as it was at the last read; only the enabled state
                        // of a canvas further up changes, and that must still reach the targets
                        // below Root.
                        holder.GetSceneObject().GetComponent<ui::Canvas>()->SetEnabled(true);
                      }}),
    [](const ::testing::TestParamInfo<RaycastChange>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace enginetest
