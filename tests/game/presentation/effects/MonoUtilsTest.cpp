// Camp circles under units and on cells, the camp colours, and the coin flight to a UI counter
// with the counter's pop.
#include "game/presentation/effects/MonoUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/test/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/GameClient.h"

namespace {

using engine::Color;
using engine::Vector3;

struct ColourCase {
  std::string name;
  int campId;
  Color colour;
};

std::ostream& operator<<(std::ostream& os, const ColourCase& c) {
  return os << c.name;
}

class CampColourTest : public ::testing::TestWithParam<ColourCase> {};

// The remainder in C++ takes the sign of the dividend: -1 % 6 and -7 % 6 are both -1, which has no
// colour and gives white, while -6 % 6 is 0 and gives red like camp 0.
TEST_P(CampColourTest, ByCampIdModuloSixWhiteForANegativeRemainder) {
  EXPECT_EQ(MonoUtils::SetFootCircleColor(GetParam().campId), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(
    Camps, CampColourTest,
    ::testing::Values(ColourCase{"ZeroRed", 0, {1, 0, 0, 1}}, ColourCase{"OnePink", 1, {1, 0, 169.0f / 255.0f, 1}},
                      ColourCase{"TwoCyan", 2, {0, 1, 1, 1}},
                      ColourCase{"ThreeYellow", 3, {1, 0.92156863f, 0.015686275f, 1}},
                      ColourCase{"FourGreen", 4, {0, 1, 0, 1}}, ColourCase{"FiveBlue", 5, {0, 0, 1, 1}},
                      ColourCase{"SevenAsOne", 7, {1, 0, 169.0f / 255.0f, 1}},
                      ColourCase{"MinusOneWhite", -1, {1, 1, 1, 1}}, ColourCase{"MinusSixRed", -6, {1, 0, 0, 1}},
                      ColourCase{"MinusSevenWhite", -7, {1, 1, 1, 1}}),
    [](const auto& p) { return p.param.name; });

// The hexadecimal A9 is 169, which ties this colour to the 169 / 255 in the table above.
TEST(CampColourHtmlTest, OneIsTheHtmlPink) {
  EXPECT_EQ(MonoUtils::SetFootCircleColor(1), Color::FromHtml("#FF00A9"));
}

// Small stand-alone templates take the place of real effects. Each has a particle system on its
// root and another on the child Glow, so a test can tell whether a colour reached one system or
// both.
class MonoUtilsTest : public ::testing::Test {
 protected:
  MonoUtilsTest() {
    const char* effect = R"({"format": 1, "root": {"name": "%s", "components": [{"type": "ParticleSystem"}],
        "children": [{"name": "Glow", "components": [{"type": "ParticleSystem"}]}]}})";
    for (const char* name : {"UnderFoot", "Leader01", "UnLeader01"}) {
      // A fresh copy is made for each name, because the replacement below uses up the placeholder.
      std::string text(effect);
      text.replace(text.find("%s"), 2, name);
      engine.Assets().AddPrefab(name, text);
    }
    unit = engine.Create("Unit");
  }

  // The object must have a particle system, since the result of the lookup is used unchecked.
  static Color ColourOf(const engine::SceneObject& o) {
    return o.GetComponent<engine::ParticleSystem>()->main.startColor;
  }

  engine::test::TestEngine engine;
  engine::Ref<engine::SceneObject> unit;
};

// The first call places the circle and the second finds it again, changing nothing but its colour.
TEST_F(MonoUtilsTest, AUnitsCircleIsPlacedOnceAndRecolouredWhenAskedAgain) {
  // Another child is there first, so the circle has index 1, and the helper must not mistake the
  // weapon for an existing circle.
  engine.Create("Weapon", engine::MakeRef(unit->GetTransform()));
  MonoUtils::LoadUnitCampCircle(unit->GetTransform(), 3.0f, 2, true);
  ASSERT_EQ(unit->GetTransform().ChildCount(), 2);
  engine::Transform& circle = unit->GetTransform().GetChild(1);
  EXPECT_EQ(circle.GetSceneObject().Name(), "UnderFoot(Clone)");
  EXPECT_EQ(circle.LocalPosition(), Vector3(0, 0.5f, 0));
  // A size of 3 gives a scale of 2, and in the cell test below a size of 1.5 gives a scale of 1,
  // so the size is divided by 1.5.
  EXPECT_EQ(circle.LocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(ColourOf(circle.GetSceneObject()), Color(0, 1, 1, 1));

  circle.SetLocalPosition({1, 1, 1});
  // Placed anew, a size of 9 would give a scale of 6; the checks below show that the old scale and
  // position stay.
  MonoUtils::LoadUnitCampCircle(unit->GetTransform(), 9.0f, 1, false);
  EXPECT_EQ(unit->GetTransform().ChildCount(), 2) << "reused";
  EXPECT_EQ(circle.LocalPosition(), Vector3(1, 1, 1)) << "not moved";
  EXPECT_EQ(circle.LocalScale(), Vector3(2, 2, 2)) << "not scaled";
  EXPECT_EQ(ColourOf(circle.GetSceneObject()), MonoUtils::SetFootCircleColor(1));
  EXPECT_EQ(ColourOf(circle.GetChild(0).GetSceneObject()), Color::White()) << "only the effect's own system";
}

// The last argument picks the template and how far the colour goes: for a leader, the root and
// Glow are both coloured, otherwise only the root is and Glow stays white.
TEST_F(MonoUtilsTest, ACellsLeaderCircleColoursBothSystemsTheOthersOnlyTheirOwn) {
  engine::Ref<engine::SceneObject> leader = MonoUtils::LoadLatticeCampCircle(unit->GetTransform(), 1.5f, 0.2f, 4, true);
  engine::Ref<engine::SceneObject> other = MonoUtils::LoadLatticeCampCircle(unit->GetTransform(), 3.0f, 0.3f, 5, false);
  ASSERT_TRUE(leader);
  ASSERT_TRUE(other);
  EXPECT_EQ(leader->Name(), "Leader01(Clone)");
  EXPECT_EQ(other->Name(), "UnLeader01(Clone)");
  EXPECT_EQ(leader->GetTransform().Parent(), engine::MakeRef(unit->GetTransform()));
  EXPECT_EQ(leader->GetTransform().LocalPosition(), Vector3(0, 0.2f, 0));
  EXPECT_EQ(leader->GetTransform().LocalScale(), Vector3(1, 1, 1));
  EXPECT_EQ(other->GetTransform().LocalPosition(), Vector3(0, 0.3f, 0));
  EXPECT_EQ(ColourOf(*leader), Color::Green());
  EXPECT_EQ(ColourOf(leader->GetTransform().GetChild(0).GetSceneObject()), Color::Green());
  EXPECT_EQ(ColourOf(*other), Color::Blue());
  EXPECT_EQ(ColourOf(other->GetTransform().GetChild(0).GetSceneObject()), Color::White());
}

TEST_F(MonoUtilsTest, AMissingEffectTemplateIsLoggedAndPlacesNothing) {
  // The templates added by the fixture are removed, so both helpers fail to find theirs. The unit
  // helper places nothing and the cell helper returns an empty reference.
  engine.Assets().Clear();
  MonoUtils::LoadUnitCampCircle(unit->GetTransform(), 1.0f, 0, true);
  EXPECT_FALSE(MonoUtils::LoadLatticeCampCircle(unit->GetTransform(), 1.0f, 0.0f, 0, true));
  EXPECT_EQ(unit->GetTransform().ChildCount(), 0);
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, "MonoUtils: no effect template 'UnderFoot'"));
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, "MonoUtils: no effect template 'Leader01'"));
}

// A coin and a counter under an overlay canvas (UI units are screen pixels).
class CoinFlightTest : public MonoUtilsTest {
 protected:
  CoinFlightTest() {
    canvas = engine::SceneObject::Create("Canvas", {}, true);
    canvas->AddComponent<engine::ui::Canvas>();
    coin = engine::SceneObject::Create("Coin", engine::MakeRef(canvas->GetTransform()), true);
    counter = engine::SceneObject::Create("Counter", engine::MakeRef(canvas->GetTransform()), true);
    coin->GetTransform().SetLocalPosition({100, 100, 0});
    // The offsets are 1500 and 2000, and the root of 1500² + 2000² is 2500.
    counter->GetTransform().SetLocalPosition({1600, 2100, 0});  // 2500 away: one second of flight
  }

  engine::Transform& Counter() { return counter->GetTransform(); }

  engine::Ref<engine::SceneObject> canvas;
  engine::Ref<engine::SceneObject> coin;
  engine::Ref<engine::SceneObject> counter;
};

TEST_F(CoinFlightTest, TheCoinHopsFliesToTheCounterAndPopsItOnArrival) {
  // The callback copies the coin's state at the moment of arrival, because the coin no longer
  // exists one frame later.
  struct Arrival {
    int calls = 0;
    Vector3 position;
    Vector3 scale;
  } arrival;
  // The callback keeps its own copy of this reference, through which it can still read the coin
  // while it runs.
  engine::Ref<engine::Transform> flying = engine::MakeRef(coin->GetTransform());
  MonoUtils::MoveGoldMoney(coin->GetTransform(), Counter(), 0.5f, [&arrival, flying] {
    ++arrival.calls;
    arrival.position = flying->LocalPosition();
    arrival.scale = flying->LocalScale();
  });
  engine.Step(24);  // 0.4 s of hop
  const Vector3 hop = coin->GetTransform().LocalPosition();
  // The hop is checked as a range: the coin moves 5 to 99 to the left and 5 to 44 up, so only the
  // direction and the limits are fixed.
  EXPECT_GE(hop.x, 100.0f - 99.0f);
  EXPECT_LE(hop.x, 100.0f - 5.0f);
  EXPECT_GE(hop.y, 100.0f + 5.0f);
  EXPECT_LE(hop.y, 100.0f + 44.0f);
  EXPECT_EQ(coin->GetTransform().LocalScale(), Vector3::One()) << "grown to 1 while hopping";
  // This reaches frame 48, or 0.8 s, and the coin has not left the point where the hop ended.
  engine.Step(24);
  EXPECT_EQ(coin->GetTransform().LocalPosition(), hop) << "the pause";

  // The limit of 120 frames is two seconds, which leaves room for the rest of the pause and the
  // one second of flight.
  ASSERT_TRUE(engine.StepUntil([&arrival] { return arrival.calls > 0; }, 120));
  EXPECT_EQ(arrival.position, Vector3(1600, 2100, 0));
  EXPECT_EQ(arrival.scale, Vector3(0.5f, 0.5f, 0.5f));
  engine.Step(1);
  EXPECT_FALSE(coin) << "destroyed on arrival";
  engine.Step(6);
  // The pop is caught while the counter is enlarged; 30 frames later it must be back at exactly 1.
  EXPECT_GT(Counter().LocalScale().x, 1.1f) << "the counter pops";
  engine.Step(30);
  EXPECT_EQ(Counter().LocalScale(), Vector3::One());
  EXPECT_EQ(arrival.calls, 1);
}

// A new pop starts every 8 frames, before the last one has ended. If it grew from the enlarged
// scale, two pops could reach 1.2 * 1.2 = 1.44, so the earlier one must first be brought to its
// end.
TEST_F(CoinFlightTest, EachArrivalCompletesThePreviousPopSoTheCounterNeverGrowsPastOnePointTwo) {
  float largest = 0.0f;
  for (int coinIndex = 0; coinIndex < 3; ++coinIndex) {
    MonoUtils::AddGoldMoneySequence(Counter());
    for (int frame = 0; frame < 8; ++frame) {
      engine.Step(1);
      largest = std::max(largest, Counter().LocalScale().x);
    }
  }
  EXPECT_LE(largest, 1.2f + 1e-5f);
  // The lower limit makes sure that a pop took place at all; a counter that stayed at 1 would pass
  // the check above.
  EXPECT_GT(largest, 1.1f);
  engine.Step(30);
  EXPECT_EQ(Counter().LocalScale(), Vector3::One());
}

TEST_F(CoinFlightTest, ACoinCreatedOverAWorldPointStartsThereInvisible) {
  engine::Ref<engine::SceneObject> eye = engine.Create("TouchCamera");
  // The camera is 10 up and 10 back and looks down by 45 degrees, so the world origin lies on its
  // line of sight and appears at the screen centre, (540, 960).
  eye->GetTransform().SetPosition({0, 10, -10});
  eye->GetTransform().SetRotation(engine::Quaternion::Euler(45, 0, 0));
  engine::Camera& main = eye->AddComponent<engine::Camera>();
  CameraComponent& cameras = engine.Create("Camera")->AddComponent<CameraComponent>();
  cameras.SetMainCamera(engine::MakeRef(main));
  // CreatGoldMoney takes no camera, so the main camera has to be registered here before the call.
  GameClient::SetCamera(engine::MakeRef(cameras));

  int arrived = 0;
  MonoUtils::CreatGoldMoney(*coin, {0, 0, 0}, Counter(), [&arrived] { ++arrived; });
  // No frame has run yet, so the place and the zero scale are set by the call itself, before the
  // coin could be drawn.
  const Vector3 placed = coin->GetTransform().Position();
  EXPECT_NEAR(placed.x, 540.0f, 1e-2f) << "the screen point of the world origin";
  EXPECT_NEAR(placed.y, 960.0f, 1e-2f);
  EXPECT_EQ(coin->GetTransform().LocalScale(), Vector3::Zero());
  ASSERT_TRUE(engine.StepUntil([&arrived] { return arrived > 0; }, 300));
  EXPECT_EQ(arrived, 1);
}

TEST_F(CoinFlightTest, ACoinDestroyedInFlightEndsItQuietly) {
  int arrived = 0;
  MonoUtils::MoveGoldMoney(coin->GetTransform(), Counter(), 0.5f, [&arrived] { ++arrived; });
  // After 60 frames, one second, the hop and the pause of the first 0.8 s are over and the coin is
  // on its way.
  engine.Step(60);
  engine::Destroy(*coin);
  // These 200 frames are longer than the rest of the flight, so a callback or a pop that was still
  // pending would have shown up.
  engine.Step(200);
  EXPECT_EQ(arrived, 0);
  EXPECT_EQ(Counter().LocalScale(), Vector3::One()) << "no pop";
  EXPECT_EQ(engine.Logs().Count(engine::LogLevel::Exception), 0);
}

}  // namespace
