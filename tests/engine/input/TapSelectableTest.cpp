// Selection by a finger tap: a tap on the object's collider (or a child's) selects it, a tap on
// anything else or on nothing deselects it, each change heard once; taps that began over the UI
// and disabled components are left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/Fingers.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TapSelectable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/test/TestEngine.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::test::TestEngine;

class Recording : public engine::input::TapSelectable {
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  void OnSelected() override { log->push_back("selected " + GetSceneObject().Name()); }
  void OnDeselected() override { log->push_back("deselected " + GetSceneObject().Name()); }
};

class TapSelectableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Ref<SceneObject> eye = te.Create("Eye");
    eye->GetTransform().SetPosition({0, 10, 0});
    eye->GetTransform().SetEulerAngles({90, 0, 0});  // straight down
    eye->AddComponent<engine::Camera>().isMain = true;
  }
  // A 2 x 2 box on the ground at x, its collider on a child.
  Recording& MakeBox(const std::string& name, float x) {
    Ref<SceneObject> o = te.Create(name);
    o->GetTransform().SetPosition({x, 0, 0});
    Ref<SceneObject> child = te.Create(name + "Collider", Ref<engine::Transform>(&o->GetTransform()));
    child->AddComponent<engine::BoxCollider>().size = {2, 2, 2};
    Recording& r = o->AddComponent<Recording>();
    r.log = &log;
    return r;
  }
  Vector2 ScreenOf(const Vector3& world) { return *engine::input::ScriptedInput::ScreenPointOf(world); }
  void TapAt(const Vector3& world) {
    te.Input().Tap(ScreenOf(world));
    te.Step(2);
  }

  TestEngine te;
  std::vector<std::string> log;
};

TEST_F(TapSelectableTest, ATapSelectsTheHitObjectAndDeselectsTheOther) {
  Recording& a = MakeBox("A", -3);
  Recording& b = MakeBox("B", 3);
  te.Step();
  TapAt({-3, 1, 0});
  EXPECT_TRUE(a.IsSelected());
  EXPECT_FALSE(b.IsSelected());
  TapAt({-3, 1, 0});  // again: no second change
  TapAt({3, 1, 0});
  EXPECT_FALSE(a.IsSelected());
  EXPECT_TRUE(b.IsSelected());
  TapAt({0, 0, 8});  // nothing there
  EXPECT_FALSE(b.IsSelected());
  EXPECT_EQ(log, (std::vector<std::string>{"selected A", "deselected A", "selected B", "deselected B"}));
}

TEST_F(TapSelectableTest, TapsOverTheUiOrOnADisabledSelectableAreIgnored) {
  Recording& a = MakeBox("A", 0);
  te.Step();
  engine::input::Fingers::SetOverGuiTest([](const Vector2&) { return true; });
  TapAt({0, 1, 0});
  EXPECT_FALSE(a.IsSelected());
  engine::input::Fingers::SetOverGuiTest({});
  a.SetEnabled(false);
  TapAt({0, 1, 0});
  EXPECT_FALSE(a.IsSelected());
  a.Select();
  a.Select();
  a.Deselect();
  a.Deselect();
  EXPECT_EQ(log, (std::vector<std::string>{"selected A", "deselected A"}));
}

}  // namespace
}  // namespace enginetest
