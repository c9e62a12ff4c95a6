#pragma once
// A scene drawn by the software renderer at 540 x 960: cameras, solid shapes with their own
// materials, and a canvas helper; Draw() runs a frame (layout included) and draws it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/desktop/SoftwareRenderer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/test/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/desktop/support/Pixels.h"

namespace desktoptest {

inline std::shared_ptr<engine::desktop::FontCache> SharedFonts() {
  static std::shared_ptr<engine::desktop::FontCache> fonts = std::make_shared<engine::desktop::FontCache>();
  return fonts;
}

class RenderFixture : public ::testing::Test {
 public:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

 protected:
  explicit RenderFixture(engine::test::Options options = {}) : te(options), renderer(SharedFonts()) {
    engine::platform::Screen::SetResolution(kWidth, kHeight);
  }

  engine::Material& MaterialOf(const engine::Color& color, const std::string& name = "Solid") {
    materials.push_back(std::make_unique<engine::Material>(name));
    materials.back()->colors.insert_or_assign("_Color", color);
    return *materials.back();
  }

  // A camera at `position` turned by `euler`; the first is the main camera.
  engine::Camera& MakeCamera(const engine::Vector3& position, const engine::Vector3& euler,
                             const std::string& name = "Camera") {
    auto o = te.Create(name);
    o->GetTransform().SetPosition(position);
    o->GetTransform().SetEulerAngles(euler);
    engine::Camera& c = o->AddComponent<engine::Camera>();
    c.isMain = engine::Camera::All().size() == 1;
    c.backgroundColor = kBackground;
    return c;
  }
  // The anchor camera: at (0, 10, -10) looking 45 degrees down at the origin.
  engine::Camera& AnchorCamera() { return MakeCamera({0, 10, -10}, {45, 0, 0}); }

  // A mesh renderer filling a box of `size` around `position`, in one colour.
  engine::MeshRenderer& Box(const engine::Vector3& position, const engine::Vector3& size, const engine::Color& color,
                            int layer = 0, const std::string& name = "Box") {
    auto o = te.Create(name);
    o->SetLayer(layer);
    o->GetTransform().SetPosition(position);
    engine::MeshRenderer& r = o->AddComponent<engine::MeshRenderer>();
    r.SetBounds(engine::Bounds({}, size));
    r.SetSharedMaterial(engine::MakeRef(MaterialOf(color)));
    return r;
  }
  // A hex tile: the box holds the prism, marked by a hex-prism collider on a child.
  engine::MeshRenderer& HexTile(const engine::Vector3& position, const engine::Color& color) {
    engine::MeshRenderer& r = Box(position, {0.8660254f, 0.5f, 1.0f}, color, 0, "Tile");
    auto collider = te.Create("Collider", engine::MakeRef(r.GetTransform()));
    auto& c = collider->AddComponent<engine::MeshCollider>();
    c.shape = engine::MeshColliderShape::HexPrism;
    c.size = {0.8660254f, 0.5f, 1.0f};
    return r;
  }

  // An overlay canvas scaled from 1080 x 1920 (so canvas units are half pixels at 540 x 960).
  engine::ui::Canvas& OverlayCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto o = engine::SceneObject::Create(name, {}, true);
    engine::ui::Canvas& c = o->AddComponent<engine::ui::Canvas>();
    c.sortingOrder = sortingOrder;
    o->AddComponent<engine::ui::CanvasScaler>();
    return c;
  }
  // A UI object under `parent` with its lower-left corner at `at` (parent's lower-left corner as
  // origin) and that size.
  engine::SceneObject& Element(engine::Transform& parent, const std::string& name, const engine::Vector2& at,
                               const engine::Vector2& size) {
    auto o = engine::SceneObject::Create(name, engine::MakeRef(parent), true);
    auto& rect = dynamic_cast<engine::ui::RectTransform&>(o->GetTransform());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return *o;
  }
  engine::ui::Image& ImageAt(engine::Transform& parent, const engine::Vector2& at, const engine::Vector2& size,
                             const engine::Color& color, const std::string& name = "Image") {
    engine::ui::Image& image = Element(parent, name, at, size).AddComponent<engine::ui::Image>();
    image.color = color;
    return image;
  }

  // A frame runs (layout, input, the loop's own render) and the picture is drawn.
  const engine::desktop::Framebuffer& Draw() {
    te.Step();
    renderer.Draw();
    return renderer.Frame();
  }
  Rgb At(const engine::Vector2& screen) { return desktoptest::At(renderer.Frame(), screen.x, screen.y); }
  Rgb AtWorld(const engine::Camera& camera, const engine::Vector3& world) {
    const engine::Vector3 s = camera.WorldToScreen(world);
    return At({s.x, s.y});
  }

  static constexpr engine::Color kBackground{0.1f, 0.2f, 0.3f, 1.0f};
  const Rgb background = Rgb::Of(kBackground);

  engine::test::TestEngine te;
  engine::desktop::SoftwareRenderer renderer;
  std::vector<std::unique_ptr<engine::Material>> materials;
};

}  // namespace desktoptest
