// Ref<T>: conversions, casts, identity and ids across the referent's death.
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/test/TestEngine.h"

namespace enginetest {
namespace {

using engine::Ref;

// Not an engine object itself, so a Ref to it has to find the identity of the object that
// implements it.
class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual void Hit() = 0;
};

class Unit : public engine::Behaviour, public IDamageable {
 public:
  int hits = 0;
  void Hit() override { ++hits; }
};

class Other : public engine::Behaviour {};

TEST(RefTest, ConvertsCastsAndComparesByReferent) {
  engine::test::TestEngine engine;
  auto o = engine.Create("U");
  Unit& unit = o->AddComponent<Unit>();
  Other& other = o->AddComponent<Other>();

  Ref<Unit> u(&unit);
  Ref<engine::Component> asComponent = u;
  // The cast yields the interface part of the unit, which need not share the unit's address. The
  // Ref must still report the unit's id.
  Ref<IDamageable> asInterface(static_cast<IDamageable*>(&unit));
  ASSERT_TRUE(asInterface);
  asInterface->Hit();
  EXPECT_EQ(unit.hits, 1);
  EXPECT_EQ(asInterface.Id(), unit.Id());
  EXPECT_TRUE(asComponent == u);
  EXPECT_TRUE(asComponent.As<Unit>() == u);
  EXPECT_FALSE(asComponent.As<Other>());
  EXPECT_EQ(o->GetComponent<IDamageable>().Get(), asInterface.Get());
  EXPECT_FALSE(Ref<engine::Component>(&other) == u);

  // Both handles were made separately from the same unit. One entry remains, so hash and equality
  // agree on the referent.
  std::unordered_set<Ref<Unit>> set{u, Ref<Unit>(&unit)};
  EXPECT_EQ(set.size(), 1u);

  // Kept for comparison after the destroy: a dead handle tests false but still reports the id it
  // was made with.
  const engine::InstanceId id = u.Id();
  engine::DestroyImmediate(unit);
  EXPECT_FALSE(u);
  EXPECT_FALSE(asInterface);
  EXPECT_EQ(u.Id(), id);
  EXPECT_TRUE(u == Ref<Unit>(u)) << "a copy of a dead handle names the same referent";
  // A cast that would work on a live unit gives an empty Ref once the unit is gone.
  EXPECT_FALSE(u.As<engine::Component>());
  EXPECT_THROW(*asInterface, engine::MissingObjectError);

  Ref<Unit> unset;
  EXPECT_FALSE(unset.IsSet());
  EXPECT_EQ(unset.Id(), 0);
  EXPECT_TRUE(unset == nullptr);
  // The throw comes from operator->, before hits is touched. An unset Ref has id 0, which no
  // object here uses.
  EXPECT_THROW(unset->hits++, engine::MissingObjectError);
}

// The inner block ends the first engine before the second starts, so the second numbers its
// objects anew and its first one gets the same id.
TEST(RefTest, IdsArePositiveUniqueAndNumberedFromOneInEachRun) {
  engine::InstanceId first = 0;
  {
    engine::test::TestEngine engine;
    auto a = engine.Create("A");
    auto b = engine.Create("B");
    EXPECT_GT(a.Id(), 0);
    EXPECT_LT(a.Id(), b.Id());
    // The transform is an object of its own, with an id different from that of its scene object.
    EXPECT_NE(a->GetTransform().Id(), a.Id());
    first = a.Id();
  }
  engine::test::TestEngine again;
  EXPECT_EQ(again.Create("A").Id(), first) << "a repeated run gives the same ids";
}

}  // namespace
}  // namespace enginetest
