// The scene-object pool: first-in first-out reuse, releases that do not count, dead and
// wrong-class idle entries, a template missing then present, a component added to instances
// that lack it, and objects handed back and out exactly as they were.
#include "game/shell/MonoReferencePoolManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/test/TestEngine.h"

namespace {

class PooledUnit : public MonoReferenceObject {
 public:
  // Counts the calls of the override. The base call is what hands the object back to its pool, so
  // an override has to keep it.
  int recycled = 0;
  void Recycle() override {
    ++recycled;
    MonoReferenceObject::Recycle();
  }
};
// A second pooled class with nothing of its own, used to ask a pool for a class its objects don't
// have.
class PooledEffect : public MonoReferenceObject {};

class MonoReferencePoolTest : public ::testing::Test {
 protected:
  MonoReferencePoolTest() {
    // The type registry is shared by the process while the fixture is built anew for each test, so
    // a static local limits the registration to the first one.
    static const bool registered = [] {
      auto& r = engine::TypeRegistry::Instance();
      r.Component<PooledUnit>("PooledUnit", [](auto& t) { t.template Base<MonoReferenceObject>(); });
      r.Component<PooledEffect>("PooledEffect", [](auto& t) { t.template Base<MonoReferenceObject>(); });
      return true;
    }();
    (void)registered;
    engine.Assets().AddPrefab("Unit_101", Template("Soldier", R"({"type": "PooledUnit"})"));
    engine.Assets().AddPrefab("Bare", Template("Bare", ""));
  }
  // The components text goes into the array as it is. An empty text gives "components": [], a
  // template whose instances have no pooled class.
  static std::string Template(const std::string& root, const std::string& components) {
    return R"({"format": 1, "root": {"name": ")" + root + R"(", "components": [)" + components +
           R"(], "children": [{"name": "Body"}, {"name": "Head"}]}})";
  }
  MonoReferencePoolManager& Pools() { return MonoReferencePoolManager::Instance(); }

  engine::test::TestEngine engine;
};

// A script of pool operations on "Unit_101": "+" acquires, "-i" releases the i-th object made
// (numbered as they were made), "R" releases all, "x" destroys the last object handed back.
struct ReuseCase {
  std::string name;
  std::string script;
  std::vector<int> acquired;  // which object each "+" gave
  std::size_t idleAtEnd;
};

// Lets gtest print the case name in a failure message instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ReuseCase& c) { return os << c.name; }

class PoolReuseTest : public MonoReferencePoolTest, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(PoolReuseTest, HandsObjectsOutInTheOrderTheyCameBack) {
  const ReuseCase& c = GetParam();
  std::vector<engine::Ref<PooledUnit>> made;
  std::vector<int> acquired;
  engine::Ref<PooledUnit> lastReleased;
  std::istringstream script(c.script);
  for (std::string op; script >> op;) {
    if (op == "+") {
      engine::Ref<PooledUnit> got = Pools().Acquire<PooledUnit>("Unit_101");
      ASSERT_TRUE(got);
      // An object already in made keeps its index, and one not found gets the next. After two
      // objects, an unknown third becomes 2.
      int index = -1;
      for (std::size_t i = 0; i < made.size(); ++i)
        if (made[i] == got) index = static_cast<int>(i);
      if (index < 0) {
        made.push_back(got);
        index = static_cast<int>(made.size()) - 1;
      }
      acquired.push_back(index);
    } else if (op == "R") {
      Pools().ReleaseAll();
    } else if (op == "x") {
      // Needs an earlier release in the script. The step after Destroy lets the destruction take
      // effect, so that the next acquire meets a dead entry in the queue.
      ASSERT_TRUE(lastReleased);
      engine::Destroy(lastReleased->GetSceneObject());
      engine.Step();
    } else {
      // "-1" becomes index 1, and at() throws if the script names an object that was never made.
      lastReleased = made.at(static_cast<std::size_t>(std::stoi(op.substr(1))));
      Pools().Release(engine::Ref<MonoReferenceObject>(lastReleased));
    }
  }
  EXPECT_EQ(acquired, c.acquired);
  ASSERT_NE(Pools().FindPool("Unit_101"), nullptr);
  EXPECT_EQ(Pools().FindPool("Unit_101")->IdleCount(), c.idleAtEnd);
}

// In FirstInFirstOut, objects 1 and 0 come back in that order, so the next acquires give 1, then
// 0, then a new object 3 from the empty queue. With ReleaseAll, 1 is already idle and 0 and 2
// queue behind it. In the last case 0 is handed out, the dead 1 is skipped, and object 2 is made.
// A second release finds the object no longer in use and adds no entry.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PoolReuseTest,
    ::testing::Values(ReuseCase{"AcquireReleaseAcquireGivesTheSameObject", "+ -0 +", {0, 0}, 0},
                      ReuseCase{"AcquireAfterTheIdleObjectWasDestroyedMakesANewOne", "+ -0 x +", {0, 1}, 0},
                      ReuseCase{"FirstInFirstOut", "+ + + -1 -0 + + +", {0, 1, 2, 1, 0, 3}, 0},
                      ReuseCase{"DoubleReleaseLeavesOneIdleEntry", "+ -0 -0", {0}, 1},
                      ReuseCase{"DoubleReleaseHandsTheObjectOutOnce", "+ -0 -0 + +", {0, 0, 1}, 0},
                      ReuseCase{"ReleaseAllQueuesInTheOrderTheyWereMade", "+ + + -1 R + + + +", {0, 1, 2, 1, 0, 2, 3},
                                0},
                      ReuseCase{"ReleaseAllWithNothingInUseChangesNothing", "+ -0 R R", {0}, 1},
                      ReuseCase{"DestroyedIdleObjectIsDroppedForANewOne", "+ + -0 -1 x + +", {0, 1, 0, 2}, 0}),
    [](const auto& p) { return p.param.name; });

// The failed call leaves a pool behind with nothing in use, but it does not remember the failure,
// so a template that arrives later is picked up by the next acquire.
TEST_F(MonoReferencePoolTest, MissingTemplateIsLoggedAndTriedAgainAtTheNextCall) {
  EXPECT_FALSE(Pools().Acquire<PooledUnit>("Unit_999"));
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Info, "对象池加载资源为空, assetPath==Unit_999"));
  ASSERT_NE(Pools().FindPool("Unit_999"), nullptr);
  EXPECT_EQ(Pools().FindPool("Unit_999")->UsingCount(), 0u);

  engine.Assets().AddPrefab("Unit_999", Template("Late", R"({"type": "PooledUnit"})"));
  engine::Ref<PooledUnit> late = Pools().Acquire<PooledUnit>("Unit_999");
  ASSERT_TRUE(late);
  EXPECT_EQ(late->GetSceneObject().Name(), "Late(Clone)");
  // The address is stored on the object itself; Recycle later relies on it to find the pool.
  EXPECT_EQ(late->referencePath, "Unit_999");
}

// The template has no component of the class, so one is added to the new instance, and just one.
// The instance starts without a parent.
TEST_F(MonoReferencePoolTest, InstancesWithoutThePooledClassGetOne) {
  engine::Ref<PooledEffect> effect = Pools().Acquire<PooledEffect>("Bare");
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->referencePath, "Bare");
  EXPECT_EQ(effect->GetSceneObject().GetComponents<PooledEffect>().size(), 1u);
  EXPECT_FALSE(effect->GetTransform().Parent());
  effect->Recycle();
  EXPECT_EQ(Pools().FindPool("Bare")->IdleCount(), 1u);
}

// The idle soldier has no PooledEffect, so it is taken off the queue and a new instance is made in
// its place. The component is not added to the idle object, as it would be to a fresh one.
TEST_F(MonoReferencePoolTest, IdleObjectOfAnotherClassIsDroppedWithoutBeingDestroyed) {
  engine::Ref<PooledUnit> unit = Pools().Acquire<PooledUnit>("Unit_101");
  ASSERT_TRUE(unit);
  unit->Recycle();
  EXPECT_EQ(unit->recycled, 1);
  engine::Ref<PooledEffect> effect = Pools().Acquire<PooledEffect>("Unit_101");
  ASSERT_TRUE(effect);
  EXPECT_NE(&effect->GetSceneObject(), &unit->GetSceneObject());
  EXPECT_EQ(Pools().FindPool("Unit_101")->IdleCount(), 0u);
  // A destruction asked for during the acquire would take effect here and empty the reference.
  engine.Step();
  EXPECT_TRUE(unit) << "dropped, not destroyed";
}

TEST_F(MonoReferencePoolTest, PoolingLeavesActivityParentAndPoseAlone) {
  engine::Ref<engine::SceneObject> holder = engine.Create("Battle");
  engine::Ref<PooledUnit> unit = Pools().Acquire<PooledUnit>("Unit_101");
  ASSERT_TRUE(unit);
  EXPECT_TRUE(unit->GetSceneObject().ActiveSelf()) << "as the template";
  unit->GetTransform().SetParent(holder->GetTransform());
  // Values no default would produce, so a reset by the pool would show.
  unit->GetTransform().SetLocalPosition({-9999, -9999, -9999});
  unit->GetTransform().SetLocalScale({2, 2, 2});
  unit->GetSceneObject().SetActive(false);
  Pools().Release(engine::Ref<MonoReferenceObject>(unit));
  EXPECT_FALSE(unit->GetSceneObject().ActiveSelf());
  EXPECT_EQ(unit->GetTransform().Parent().Get(), &holder->GetTransform());

  engine::Ref<PooledUnit> again = Pools().Acquire<PooledUnit>("Unit_101");
  ASSERT_EQ(again, unit);
  // The pool does not activate what it hands out, so callers have to set activity, parent and pose
  // themselves when they reuse an object.
  EXPECT_FALSE(again->GetSceneObject().ActiveSelf());
  EXPECT_EQ(again->GetTransform().Parent().Get(), &holder->GetTransform());
  EXPECT_EQ(again->GetTransform().LocalPosition(), engine::Vector3(-9999, -9999, -9999));
  EXPECT_EQ(again->GetTransform().LocalScale(), engine::Vector3(2, 2, 2));
}

// A release counts only if the pool at the object's address has that object in use. Unit_202 has
// no pool, and the release must not create one. Bare has a pool, but this unit was never acquired
// from it.
TEST_F(MonoReferencePoolTest, ReleasesThatDoNotBelongAreIgnored) {
  engine::Ref<PooledUnit> unit = Pools().Acquire<PooledUnit>("Unit_101");
  ASSERT_TRUE(unit);
  // Another address, no pool at all, none.
  unit->referencePath = "Unit_202";
  unit->Recycle();
  unit->referencePath = "Bare";
  Pools().Acquire<PooledEffect>("Bare");
  unit->Recycle();
  Pools().Release(nullptr);
  EXPECT_EQ(Pools().FindPool("Unit_101")->UsingCount(), 1u);
  EXPECT_EQ(Pools().FindPool("Bare")->IdleCount(), 0u);
  EXPECT_EQ(Pools().FindPool("Unit_202"), nullptr);
  // With the right address back the same object is accepted, so the ignored releases had not taken
  // it out of use.
  unit->referencePath = "Unit_101";
  unit->Recycle();
  EXPECT_EQ(Pools().FindPool("Unit_101")->IdleCount(), 1u);
}

}  // namespace
