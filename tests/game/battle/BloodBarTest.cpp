// The HP and rage bars on the shipped "BattleUnitInfo" template: the HP fill's scale after its
// tween, the rage changes with their fill, full state and colour, the view's placement, follow
// and recycle.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/test/TestEngine.h"
#include "game/battle/BloodBar.h"
#include "game/battle/UIUnitBloodView.h"
#include "game/shell/MonoReferencePoolManager.h"
#include "tests/authoring/support/Printers.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using Drayfen::Math::FixedPoint::FixedPoint64;
using engine::Vector3;
using engine::testutil::Near;

class BloodBarFixture : public ::testing::Test {
 protected:
  // Takes the view through the pool, which is where Recycle later returns it. A fatal failure here
  // makes googletest skip the test body, so no test meets a null view, bar or fill image.
  void SetUp() override {
    te.Assets().AddPrefab("BattleUnitInfo", leveltest::ShippedText("bundles/level/BattleUnitInfo.prefab.json"));
    engine::Ref<UIUnitBloodView> made = MonoReferencePoolManager::Instance().Acquire<UIUnitBloodView>("BattleUnitInfo");
    ASSERT_TRUE(made) << "the template has no UIUnitBloodView";
    view = made.Get();
    bar = view->bloodBar.Get();
    ASSERT_NE(bar, nullptr) << "the template's view holds no BloodBar";
    ASSERT_TRUE(bar->progress && bar->progressBg && bar->angerProgress && bar->angerProgressBg);
    templateColour = bar->angerProgress->color;
  }

  // Long enough for every 0.2 s tween to end.
  void Settle() { te.StepSeconds(0.3f); }
  Vector3 HpFillScale() const { return bar->progress->GetTransform().LocalScale(); }
  bool RageBarShown() const { return bar->angerProgressBg->GetTransform().Parent()->GetSceneObject().ActiveSelf(); }
  // The template colour is tested first, and a colour that matches none of the three is reported
  // as "other", so a wrong colour stays visible in the failure text.
  std::string RageColour() const {
    const engine::Color c = bar->angerProgress->color;
    if (c == templateColour) return "template";
    if (c == *engine::Color::FromHtml(BloodBar::SkillColour)) return BloodBar::SkillColour;
    if (c == *engine::Color::FromHtml(BloodBar::NoSkillColour)) return BloodBar::NoSkillColour;
    return "other";
  }

  engine::test::TestEngine te;
  UIUnitBloodView* view = nullptr;
  BloodBar* bar = nullptr;
  engine::Color templateColour;
};

// ---- HP.

struct HpCase {
  std::string name;
  int hp = 0;
  int maxHp = 0;
  // A finished tween leaves z at 0 while Init leaves it at 1, so z also tells whether a tween ran.
  Vector3 scale;
};

void PrintTo(const HpCase& c, std::ostream* os) {
  *os << c.name;
}

class HpBarTest : public BloodBarFixture, public ::testing::WithParamInterface<HpCase> {};

// Init puts the fill at scale one, the same start for each case. SetHp stores both numbers at
// once; the scale follows over several frames, hence Settle(). With -1 of 200, curHp is still -1
// and only the fill is left alone.
TEST_P(HpBarTest, TheFillScalesToTheFixedPointRatio) {
  const HpCase& c = GetParam();
  view->Init(FixedPoint64(100), FixedPoint64(100), FixedPoint64(0), 1.f, 0.006f);
  ASSERT_TRUE(Near(HpFillScale(), Vector3::One()));
  view->SetHp(FixedPoint64(c.hp), FixedPoint64(c.maxHp));
  EXPECT_EQ(bar->curHp, FixedPoint64(c.hp));
  EXPECT_EQ(bar->totalHp, FixedPoint64(c.maxHp));
  Settle();
  EXPECT_TRUE(Near(HpFillScale(), c.scale));
}

// Quarter gives 50 / 200 = 0.25 on x. Full ends at the x it started from, but its z of 0 shows
// that a tween ran. A total of 0 must give an empty fill instead of a division by it.
INSTANTIATE_TEST_SUITE_P(
    Ratios, HpBarTest,
    ::testing::Values(HpCase{.name = "Quarter", .hp = 50, .maxHp = 200, .scale = {0.25f, 1, 0}},
                      HpCase{.name = "Full", .hp = 200, .maxHp = 200, .scale = {1, 1, 0}},
                      HpCase{.name = "Dead", .hp = 0, .maxHp = 200, .scale = {0, 1, 0}},
                      HpCase{.name = "ZeroTotalGivesAnEmptyFill", .hp = 50, .maxHp = 0, .scale = {0, 1, 0}},
                      HpCase{.name = "NegativeHpChangesNothing", .hp = -1, .maxHp = 200, .scale = {1, 1, 1}}),
    [](const auto& p) { return p.param.name; });

// Two tweens overlap on one scale: the first aims at 50 / 200 = 0.25, the second, started three
// frames later, at 150 / 200 = 0.75. The second does not stop the first, so their order within a
// frame decides what is shown.
TEST_F(BloodBarFixture, EveryHpChangeStartsItsOwnTweenAndTheLatestWins) {
  view->Init(FixedPoint64(200), FixedPoint64(200), FixedPoint64(0), 1.f, 0.006f);
  view->SetHp(FixedPoint64(50), FixedPoint64(200));
  te.Step(3);
  view->SetHp(FixedPoint64(150), FixedPoint64(200));
  // The first tween ends in the ninth frame from here, writing 0.25; the second writes after it.
  te.Step(9);
  // 0.6 lies between the two targets, so this fails if the first tween's 0.25 is left standing.
  EXPECT_GT(HpFillScale().x, 0.6f);
  Settle();
  EXPECT_TRUE(Near(HpFillScale(), {0.75f, 1, 0}));
}

// ---- Rage.

struct RageCase {
  std::string name;
  float hp = 100;
  float anger = 0;
  // 0 means no rage bar; a maximum passed later to SetAnger is then ignored too.
  float total = 100;
  AngerAddType type = AngerAddType::All;
  // The new rage for All. The attack cases leave it at 0, so their gain comes from the maximum
  // alone.
  float power = 0;
  float max = 100;
  // Afterwards.
  float curAnger = 0;
  float totalAnger = 100;
  float fill = 0;
  bool full = false;
  std::string colour = "template";
};

void PrintTo(const RageCase& c, std::ostream* os) {
  *os << c.name;
}

class RageBarTest : public BloodBarFixture, public ::testing::WithParamInterface<RageCase> {};

// Sets up the bar directly, since view->Init starts the rage at 0 and could not give a case its
// starting value. InitAnger must come before SetAnger, which works from the rage and maximum
// stored there.
TEST_P(RageBarTest, AnimatesToTheNewRageAndPaintsTheFullState) {
  const RageCase& c = GetParam();
  bar->Init(FixedPoint64(c.hp), FixedPoint64(100));
  bar->InitAnger(c.anger, c.total);
  view->SetAnger(c.type, c.power, c.max);
  Settle();
  EXPECT_FLOAT_EQ(bar->curAnger, c.curAnger);
  EXPECT_FLOAT_EQ(bar->totalAnger, c.totalAnger);
  EXPECT_NEAR(bar->angerProgress->FillAmount(), c.fill, 1e-6f);
  EXPECT_EQ(bar->isSkill, c.full);
  EXPECT_EQ(RageColour(), c.colour);
}

// At 99 of 100 the bar counts as full and the image is filled to 1; at 98 it is not. All divides
// by the new maximum, so 30 of 120 gives 0.25 and not 0.3. Attack and Attacked add 15% of the
// maximum: 50 becomes 65, and 90 would reach 105 but stops at 100. Release empties only a full
// bar, so 50 stays 50.
INSTANTIATE_TEST_SUITE_P(
    Changes, RageBarTest,
    ::testing::Values(
        RageCase{.name = "NinetyNinePercentIsFull",
                 .power = 99,
                 .curAnger = 99,
                 .fill = 1,
                 .full = true,
                 .colour = BloodBar::NoSkillColour},
        RageCase{.name = "NinetyEightPercentIsNot", .power = 98, .curAnger = 98, .fill = 0.98f},
        RageCase{.name = "AllTakesTheNewMaximumFirst",
                 .power = 30,
                 .max = 120,
                 .curAnger = 30,
                 .totalAnger = 120,
                 .fill = 0.25f},
        RageCase{.name = "AttackAddsFifteenPercent", .type = AngerAddType::Attack, .curAnger = 15, .fill = 0.15f},
        RageCase{.name = "AttackIsCappedAtTheMaximum",
                 .anger = 90,
                 .type = AngerAddType::Attack,
                 .curAnger = 100,
                 .fill = 1,
                 .full = true,
                 .colour = BloodBar::NoSkillColour},
        RageCase{.name = "AttackedAddsAsAnAttack",
                 .anger = 50,
                 .type = AngerAddType::Attacked,
                 .curAnger = 65,
                 .fill = 0.65f},
        RageCase{.name = "ReleaseSpendsAFullBar",
                 .anger = 100,
                 .type = AngerAddType::Release,
                 .curAnger = 0,
                 .fill = 0,
                 .colour = BloodBar::SkillColour},
        RageCase{
            .name = "ReleaseKeepsAPartBar", .anger = 50, .type = AngerAddType::Release, .curAnger = 50, .fill = 0.5f},
        RageCase{.name = "TimeChangesNothing",
                 .anger = 40,
                 .type = AngerAddType::Time,
                 .power = 90,
                 .curAnger = 40,
                 .fill = 0.4f},
        RageCase{.name = "ADeadUnitsRageStays",
                 .hp = 0,
                 .anger = 40,
                 .type = AngerAddType::Attack,
                 .curAnger = 40,
                 .fill = 0.4f},
        RageCase{
            .name = "NoRageBarIgnoresChanges", .total = 0, .power = 50, .curAnger = 0, .totalAnger = 0, .fill = 0}),
    [](const auto& p) { return p.param.name; });

// The colour is picked from the old isSkill, and then the new one is stored. Going from 0 to 100
// paints NoSkillColour because isSkill was still false; from 100 to 50 paints SkillColour because
// it was true; from 50 to 60 nothing switches, so nothing is painted.
TEST_F(BloodBarFixture, TheFullColourIsPaintedFromTheStateBeforeItChanges) {
  bar->Init(FixedPoint64(100), FixedPoint64(100));
  bar->InitAnger(0, 100);
  view->SetAnger(AngerAddType::All, 100, 100);
  Settle();
  EXPECT_EQ(RageColour(), BloodBar::NoSkillColour) << "turning full paints the not-full colour";
  view->SetAnger(AngerAddType::All, 50, 100);
  Settle();
  EXPECT_FALSE(bar->isSkill);
  EXPECT_EQ(RageColour(), BloodBar::SkillColour) << "dropping below full paints the full colour";
  view->SetAnger(AngerAddType::All, 60, 100);
  Settle();
  EXPECT_EQ(RageColour(), BloodBar::SkillColour) << "the colour stays between the switches";
  // isSkill is false at this point, so the call paints NoSkillColour. It does so at once, without
  // a tween, hence no Settle().
  bar->SetSkillState(true);
  EXPECT_EQ(RageColour(), BloodBar::NoSkillColour);
  EXPECT_TRUE(bar->isSkill);
}

// ---- The view.

struct InitCase {
  std::string name;
  FixedPoint64 originRage;
  float totalAnger = 0;
  bool rageBarShown = false;
};

void PrintTo(const InitCase& c, std::ostream* os) {
  *os << c.name;
}

class BloodViewInitTest : public BloodBarFixture, public ::testing::WithParamInterface<InitCase> {};

// HP starts at 30 of 120, yet the fill is expected at one and not at 0.25: Init stores the numbers
// and leaves the scale to a later SetHp. The rage argument is only the maximum; the current rage
// starts at 0.
TEST_P(BloodViewInitTest, PlacesTheViewAndTakesTheWholeRage) {
  const InitCase& c = GetParam();
  view->Init(FixedPoint64(30), FixedPoint64(120), c.originRage, 1.35f, 0.008f);
  EXPECT_TRUE(Near(view->GetTransform().LocalPosition(), {0, 1.35f, 0}));
  EXPECT_TRUE(Near(view->GetTransform().LocalScale(), {0.008f, 0.008f, 0.008f}));
  EXPECT_EQ(bar->curHp, FixedPoint64(30));
  EXPECT_EQ(bar->totalHp, FixedPoint64(120));
  EXPECT_TRUE(Near(HpFillScale(), Vector3::One())) << "the HP fill starts full, without a tween";
  EXPECT_FLOAT_EQ(bar->totalAnger, c.totalAnger);
  EXPECT_FLOAT_EQ(bar->curAnger, 0);
  EXPECT_EQ(RageBarShown(), c.rageBarShown);
  EXPECT_TRUE(view->GetActivated());
  EXPECT_TRUE(bar->GetSceneObject().ActiveSelf());
}

// The maximum loses its fraction before the bar decides whether to show: 2.75 becomes 2 and is
// shown, while 0.5 becomes 0 and hides the bar as a plain 0 does.
INSTANTIATE_TEST_SUITE_P(
    MaximumRage, BloodViewInitTest,
    ::testing::Values(
        InitCase{.name = "NoneHidesTheRageBar", .originRage = FixedPoint64(0)},
        InitCase{.name = "AFractionIsCut", .originRage = FixedPoint64(2.75f), .totalAnger = 2, .rageBarShown = true},
        InitCase{.name = "AWholeNumber", .originRage = FixedPoint64(40), .totalAnger = 40, .rageBarShown = true},
        InitCase{.name = "BelowOneRoundsDownToNone", .originRage = FixedPoint64(0.5f)}),
    [](const auto& p) { return p.param.name; });

// Without a camera Follow must leave the bar alone. With one, the bar takes over the camera's
// forward direction; it does not aim at the camera's position.
TEST_F(BloodBarFixture, FollowTurnsTheBarParallelToTheCamera) {
  auto cameraObject = te.Create("Camera");
  cameraObject->GetTransform().SetRotation(engine::Quaternion::Euler({30, 45, 0}));
  const Vector3 before = bar->GetTransform().Forward();
  view->Follow();
  EXPECT_TRUE(Near(bar->GetTransform().Forward(), before)) << "no camera, no turn";
  view->SetCamera(engine::MakeRef(cameraObject->AddComponent<engine::Camera>()));
  view->Follow();
  EXPECT_TRUE(Near(bar->GetTransform().Forward(), cameraObject->GetTransform().Forward(), 1e-4f));
}

// What changes between two follows; after each the bar's rotation is the one a plain
// SetForward(camera forward) gives, bit for bit.
struct FollowScene {
  engine::SceneObject& camera;
  engine::SceneObject& otherCamera;
  engine::SceneObject& unit;
  BloodBar& bar;
  UIUnitBloodView& view;
};

struct FollowCase {
  std::string name;
  // A plain function pointer accepts a lambda only if it captures nothing, so a change reaches its
  // objects through the scene.
  void (*change)(FollowScene& s);
};

void PrintTo(const FollowCase& c, std::ostream* os) {
  *os << c.name;
}

class FollowTest : public BloodBarFixture, public ::testing::WithParamInterface<FollowCase> {};

// Follow runs once before the change, so a result carried over from that call would show up
// afterwards. The unit has a turn of its own, which makes the bar's local and world rotations
// differ; both are compared.
TEST_P(FollowTest, TheBarKeepsFacingTheCameraThroughEveryChange) {
  auto camera = te.Create("Camera");
  auto other = te.Create("OtherCamera");
  other->AddComponent<engine::Camera>();
  other->GetTransform().SetRotation(engine::Quaternion::Euler({10, 200, 0}));
  auto unit = te.Create("Unit");
  unit->GetTransform().SetRotation(engine::Quaternion::Euler({0, 70, 0}));
  view->GetTransform().SetParent(engine::MakeRef(unit->GetTransform()), false);
  camera->GetTransform().SetRotation(engine::Quaternion::Euler({30, 45, 0}));
  view->SetCamera(engine::MakeRef(camera->AddComponent<engine::Camera>()));
  view->Follow();
  te.Step(1);
  FollowScene scene{*camera, *other, *unit, *bar, *view};
  GetParam().change(scene);
  view->Follow();
  // Copied before SetForward below overwrites the rotation. The expected value comes from the same
  // bar under the same parent, so exact equality can be asked for.
  const engine::Quaternion followed = bar->GetTransform().LocalRotation();
  const engine::Quaternion world = bar->GetTransform().Rotation();
  bar->GetTransform().SetForward(view->Camera()->GetTransform().Forward());
  EXPECT_EQ(followed, bar->GetTransform().LocalRotation());
  EXPECT_EQ(world, bar->GetTransform().Rotation());
  EXPECT_TRUE(Near(bar->GetTransform().Forward(), view->Camera()->GetTransform().Forward(), 1e-4f));
}

// Turning or swapping the camera changes the wanted direction. Turning the unit or giving the bar
// another parent keeps that direction but changes the local rotation needed for it. Moving the
// unit changes neither.
INSTANTIATE_TEST_SUITE_P(
    Changes, FollowTest,
    ::testing::Values(
        FollowCase{"Nothing", [](FollowScene&) {}},
        FollowCase{"CameraTurns",
                   [](FollowScene& s) { s.camera.GetTransform().SetRotation(engine::Quaternion::Euler({50, 10, 0})); }},
        FollowCase{"UnitTurns",
                   [](FollowScene& s) { s.unit.GetTransform().SetRotation(engine::Quaternion::Euler({0, 250, 0})); }},
        FollowCase{"UnitMoves", [](FollowScene& s) { s.unit.GetTransform().SetPosition({4, 0, -2}); }},
        FollowCase{"BarTurnedByHand",
                   [](FollowScene& s) {
                     // Camera and parent stay as they were; only the bar's own rotation shows that
                     // it has to be turned back.
                     s.bar.GetTransform().SetLocalRotation(engine::Quaternion::Euler({0, 0, 90}));
                   }},
        FollowCase{"BarMovedUnderAnotherParent",
                   [](FollowScene& s) { s.bar.GetTransform().SetParent(s.otherCamera.GetTransform(), true); }},
        FollowCase{"BarLeftAtTheRoot",
                   [](FollowScene& s) { s.bar.GetTransform().SetParent(engine::Ref<engine::Transform>(), false); }},
        FollowCase{"ViewGetsAnotherCamera",
                   [](FollowScene& s) {
                     s.view.SetCamera(s.otherCamera.GetComponent<engine::Camera>());
                   }}),
    [](const auto& p) { return p.param.name; });

// The unit stands away from the origin, at (3, 0, 4), so that a parked position still relative to
// it would not pass for (0, -9999, 0).
TEST_F(BloodBarFixture, RecycleParksTheViewAndHandsItBack) {
  auto unit = te.Create("Unit");
  unit->GetTransform().SetPosition({3, 0, 4});
  view->GetTransform().SetParent(engine::MakeRef(unit->GetTransform()), false);
  view->Init(FixedPoint64(10), FixedPoint64(10), FixedPoint64(0), 1.f, 0.006f);
  view->Recycle();
  EXPECT_FALSE(view->GetTransform().Parent());
  EXPECT_TRUE(Near(view->GetTransform().Position(), {0, -9999, 0}));
  EXPECT_FALSE(view->GetActivated());
  EXPECT_FALSE(bar->GetSceneObject().ActiveSelf());
  MonoReferencePool* pool = MonoReferencePoolManager::Instance().FindPool("BattleUnitInfo");
  ASSERT_NE(pool, nullptr);
  // SetUp() took a single view, so one idle entry means that it came back once; the next Acquire
  // must hand out that same object.
  EXPECT_EQ(pool->IdleCount(), 1u);
  EXPECT_EQ(MonoReferencePoolManager::Instance().Acquire<UIUnitBloodView>("BattleUnitInfo").Get(), view)
      << "the next bar is this one";
}

}  // namespace
