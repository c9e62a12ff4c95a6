#pragma once
// UI objects, a raycast target and a camera stand-in for the base library's UI kit tests.

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/test/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace baselibtest {

namespace ui = engine::ui;

// A UI object under `parent` (a root when null).
inline ui::RectTransform& MakeRect(const std::string& name, ui::RectTransform* parent = nullptr) {
  engine::Ref<engine::Transform> p = parent ? engine::Ref<engine::Transform>(parent) : engine::Ref<engine::Transform>();
  engine::Ref<engine::SceneObject> o = engine::SceneObject::Create(name, p, true);
  return static_cast<ui::RectTransform&>(o->GetTransform());
}

// A child placed by its lower-left corner and size (anchors and pivot at the lower-left corner).
inline ui::RectTransform& MakeBox(const std::string& name, ui::RectTransform& parent, engine::Vector2 min,
                                  engine::Vector2 size) {
  ui::RectTransform& r = MakeRect(name, &parent);
  r.SetAnchorMin({0, 0});
  r.SetAnchorMax({0, 0});
  r.SetPivot({0, 0});
  r.SetAnchoredPosition(min);
  r.SetSizeDelta(size);
  return r;
}

// A graphic that raycasts hit and that draws nothing.
class Box : public ui::Graphic {};

// A camera given by its matrices.
class CameraStandIn : public ui::ICanvasCamera {
 public:
  explicit CameraStandIn(ui::CameraView view) : view_(view) {}
  ui::CameraView CanvasView() const override { return view_; }

 private:
  ui::CameraView view_;
};

// A test engine whose screen can be set; the platform belongs to the engine.
class UiKitTest : public ::testing::Test {
 protected:
  engine::platform::Platform& Platform() { return engine.GetEngine().GetPlatform(); }
  void SetScreen(int w, int h) {
    Platform().screen.width = w;
    Platform().screen.height = h;
  }
  engine::Ref<ui::Text> MakeText(const std::string& name, engine::Vector2 size, int fontSize) {
    ui::RectTransform& r = MakeRect(name);
    r.SetSizeDelta(size);
    ui::Text& t = r.GetSceneObject().AddComponent<ui::Text>();
    t.fontSize = fontSize;
    return engine::Ref<ui::Text>(&t);
  }

  engine::test::TestEngine engine;
};

}  // namespace baselibtest
