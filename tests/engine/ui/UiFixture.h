#pragma once
// Small helpers for UI tests: UI objects, a screen-sized canvas, scripted pointers fed through
// the UI pointer seam, a camera stand-in and a handler that records every pointer event.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/test/TestEngine.h"

namespace enginetest {

namespace ui = engine::ui;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

inline void ExpectVec(const Vector2& actual, const Vector2& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}
inline void ExpectVec(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A UI object under `parent` (a root when unset).
inline ui::RectTransform& MakeRect(const std::string& name, ui::RectTransform* parent = nullptr) {
  Ref<engine::Transform> p = parent ? Ref<engine::Transform>(parent) : Ref<engine::Transform>();
  Ref<SceneObject> o = SceneObject::Create(name, p, true);
  return static_cast<ui::RectTransform&>(o->GetTransform());
}

// Places a child rectangle by its lower-left corner and size inside a parent (anchors and pivot
// at the lower-left corner).
inline ui::RectTransform& MakeBox(const std::string& name, ui::RectTransform& parent, Vector2 min, Vector2 size) {
  ui::RectTransform& r = MakeRect(name, &parent);
  r.SetAnchorMin({0, 0});
  r.SetAnchorMax({0, 0});
  r.SetPivot({0, 0});
  r.SetAnchoredPosition(min);
  r.SetSizeDelta(size);
  return r;
}

// A graphic that is hit by raycasts and draws nothing.
class Box : public ui::Graphic {};

// Records pointer events as "<tag>.<Kind>".
class Recorder : public engine::Behaviour,
                 public ui::IPointerDown,
                 public ui::IPointerUp,
                 public ui::IPointerClick,
                 public ui::IPointerEnter,
                 public ui::IPointerExit,
                 public ui::IPotentialDrag,
                 public ui::IBeginDrag,
                 public ui::IDrag,
                 public ui::IEndDrag,
                 public ui::IScroll {
 public:
  Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void OnPointerDown(ui::PointerEvent& e) override { Add("Down", e); }
  void OnPointerUp(ui::PointerEvent& e) override { Add("Up", e); }
  void OnPointerClick(ui::PointerEvent& e) override { Add("Click", e); }
  void OnPointerEnter(ui::PointerEvent& e) override { Add("Enter", e); }
  void OnPointerExit(ui::PointerEvent& e) override { Add("Exit", e); }
  void OnInitializePotentialDrag(ui::PointerEvent& e) override { Add("PotentialDrag", e); }
  void OnBeginDrag(ui::PointerEvent& e) override { Add("BeginDrag", e); }
  void OnDrag(ui::PointerEvent& e) override { Add("Drag", e); }
  void OnEndDrag(ui::PointerEvent& e) override { Add("EndDrag", e); }
  void OnScroll(ui::PointerEvent& e) override { Add("Scroll", e); }

  std::vector<ui::PointerEvent> events;

 private:
  void Add(const char* kind, const ui::PointerEvent& e) {
    log_->push_back(tag_ + "." + kind);
    events.push_back(e);
  }
  std::vector<std::string>* log_;
  std::string tag_;
};

// Records only clicks and drags (a handler that is not a press target).
class DragOnly : public engine::Behaviour, public ui::IBeginDrag, public ui::IDrag, public ui::IEndDrag {
 public:
  DragOnly(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void OnBeginDrag(ui::PointerEvent&) override { log_->push_back(tag_ + ".BeginDrag"); }
  void OnDrag(ui::PointerEvent&) override { log_->push_back(tag_ + ".Drag"); }
  void OnEndDrag(ui::PointerEvent&) override { log_->push_back(tag_ + ".EndDrag"); }

 private:
  std::vector<std::string>* log_;
  std::string tag_;
};

// Pointers scripted frame by frame: Down/Move/Up/Scroll change what the next frame reports.
class ScriptedPointers {
 public:
  void Install() {
    ui::UiSystem::Current()->SetPointerSource([this](std::vector<ui::PointerSample>& out) { Emit(out); });
  }
  void Down(int id, Vector2 at, ui::PointerButton button = ui::PointerButton::Left) {
    Pointer& p = pointers_[id];
    p.sample = {};
    p.sample.id = id;
    p.sample.button = button;
    p.sample.position = at;
    p.sample.pressed = true;
    p.sample.held = true;
    p.active = true;
  }
  void Move(int id, Vector2 to) { pointers_[id].sample.position = to; }
  void Up(int id) {
    Pointer& p = pointers_[id];
    p.sample.held = false;
    p.sample.released = true;
  }
  // The mouse over a point, no button held.
  void Hover(Vector2 at) {
    Pointer& p = pointers_[-1];
    p.sample = {};
    p.sample.id = -1;
    p.sample.position = at;
    p.active = true;
  }
  void Scroll(int id, Vector2 delta) { pointers_[id].sample.scroll = delta; }
  // Another mouse button, reported beside the mouse's left-button sample at its position.
  void MouseButtonDown(ui::PointerButton button) {
    ui::PointerSample& s = extraButtons_[static_cast<int>(button)];
    s = {};
    s.id = -1;
    s.button = button;
    s.pressed = true;
    s.held = true;
  }
  void MouseButtonUp(ui::PointerButton button) {
    ui::PointerSample& s = extraButtons_[static_cast<int>(button)];
    s.held = false;
    s.released = true;
  }
  // The pointer stops being reported (no release seen).
  void Vanish(int id) { pointers_.erase(id); }

 private:
  struct Pointer {
    ui::PointerSample sample;
    bool active = false;
  };
  void Emit(std::vector<ui::PointerSample>& out) {
    for (auto it = pointers_.begin(); it != pointers_.end();) {
      Pointer& p = it->second;
      out.push_back(p.sample);
      p.sample.pressed = false;
      p.sample.scroll = {};
      // A touch is gone after its release frame; the mouse stays.
      if (p.sample.released) {
        if (it->first >= 0) {
          it = pointers_.erase(it);
          continue;
        }
        p.sample.released = false;
      }
      ++it;
    }
    for (auto it = extraButtons_.begin(); it != extraButtons_.end();) {
      ui::PointerSample& s = it->second;
      if (auto mouse = pointers_.find(-1); mouse != pointers_.end()) s.position = mouse->second.sample.position;
      out.push_back(s);
      s.pressed = false;
      it = s.released ? extraButtons_.erase(it) : std::next(it);
    }
  }
  std::map<int, Pointer> pointers_;
  std::map<int, ui::PointerSample> extraButtons_;
};

// A camera stand-in built from a pose and a projection.
class FakeCamera : public engine::Component, public ui::ICanvasCamera {
 public:
  void SetPerspective(float fov, Vector2 pixels, float nearClip = 0.3f, float farClip = 1000.0f) {
    pixels_ = pixels;
    projection_ = engine::Matrix4x4::Perspective(fov, pixels.x / pixels.y, nearClip, farClip);
  }
  void SetOrthographic(float size, Vector2 pixels, float nearClip = 0.3f, float farClip = 1000.0f) {
    pixels_ = pixels;
    const float aspect = pixels.x / pixels.y;
    projection_ = engine::Matrix4x4::Ortho(-size * aspect, size * aspect, -size, size, nearClip, farClip);
  }
  ui::CameraView CanvasView() const override {
    ui::CameraView view;
    const engine::Transform& t = GetTransform();
    view.worldToCamera = engine::Matrix4x4::Scale({1, 1, -1}) *
                         engine::Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
    view.projection = projection_;
    view.pixelSize = pixels_;
    return view;
  }

 private:
  engine::Matrix4x4 projection_ = engine::Matrix4x4::Identity();
  Vector2 pixels_{1080, 1920};
};

// A test engine with a screen-sized overlay canvas and an event system fed by scripted pointers.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    canvasRect = &MakeRect("Canvas");
    canvas = &canvasRect->GetSceneObject().AddComponent<ui::Canvas>();
    eventSystem = &SceneObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    pointers.Install();
  }

  // A raycast target box under `parent` (the canvas when null).
  ui::RectTransform& Target(const std::string& name, Vector2 min, Vector2 size, ui::RectTransform* parent = nullptr) {
    ui::RectTransform& r = MakeBox(name, parent ? *parent : *canvasRect, min, size);
    r.GetSceneObject().AddComponent<Box>();
    return r;
  }
  Recorder& Record(ui::RectTransform& r, const std::string& tag) {
    return r.GetSceneObject().AddComponent<Recorder>(&log, tag);
  }
  std::vector<std::string> Hits(Vector2 at) const {
    std::vector<std::string> names;
    for (const auto& h : eventSystem->RaycastAll(at)) names.push_back(h.gameObject->Name());
    return names;
  }
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  engine::test::TestEngine engine;
  ui::RectTransform* canvasRect = nullptr;
  ui::Canvas* canvas = nullptr;
  ui::EventSystem* eventSystem = nullptr;
  ScriptedPointers pointers;
  std::vector<std::string> log;
};

}  // namespace enginetest
