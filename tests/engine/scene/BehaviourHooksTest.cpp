// Behaviours made by the type registry (prefabs, clones) get only the per-frame hooks their type
// overrides, as those added in code do.
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/test/TestEngine.h"

namespace enginetest {
namespace {

class HooklessBehaviour : public engine::Behaviour {};
class UpdatingBehaviour : public engine::Behaviour {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

TEST(BehaviourHooksTest, ARegistryMadeBehaviourJoinsOnlyTheHooksItOverrides) {
  engine::TypeRegistry& r = engine::TypeRegistry::Instance();
  r.Component<HooklessBehaviour>("HooksTestHookless");
  r.Component<UpdatingBehaviour>("HooksTestUpdating");
  engine::test::TestEngine engine;
  ASSERT_TRUE(engine.Assets().AddPrefab("Hooks", R"({"format": 1, "root": {"name": "H",
    "components": [{"type": "HooksTestHookless"}, {"type": "HooksTestUpdating"}]}})"));
  engine::Ref<engine::SceneObject> made = engine.Instantiate("Hooks");
  ASSERT_TRUE(made);
  engine.Step(2);
  EXPECT_EQ(made->GetComponent<UpdatingBehaviour>()->updates, 2);
  EXPECT_EQ(engine.GetEngine().GetRunner().UpdateCount(), 1u) << "the hookless behaviour gets no Update";
}

}  // namespace
}  // namespace enginetest
