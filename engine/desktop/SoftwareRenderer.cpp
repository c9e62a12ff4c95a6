/*
 * Turns the live scene and its canvases into pixels, from scratch on each Draw. Collect first
 * flattens the object trees and the UI into per-frame lists; DrawCamera then picks from those
 * lists by layer, sorts what it picked and hands each entry to the draw function of its kind.
 * Those functions project through one RenderView and fill into the shared frame, whose depth
 * buffer links the opaque and the see-through passes. The lists keep raw pointers and world
 * matrices as they were at collection, so collecting must come before drawing and the scene must
 * not change in between.
 */
#include "engine/desktop/SoftwareRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/desktop/CanvasPainter.h"
#include "engine/desktop/Raster.h"
#include "engine/desktop/RenderView.h"
#include "engine/desktop/TextPainter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/UiSystem.h"

namespace engine::desktop {

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

// The range test keeps the shift count valid, and the unsigned casts let layer 31 use the top bit.
// A mask of 5 (binary 101) holds layers 0 and 2.
bool InMask(int mask, int layer) {
  return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> static_cast<unsigned>(layer)) & 1u) != 0;
}

// The colour a material shows (white without one).
Color ColorOf(const Renderer& r) {
  // The first filled slot decides alone: if its material has none of the names below, the answer
  // is white and later slots are not asked.
  for (const Ref<Material>& slot : r.SharedMaterials()) {
    const Material* m = slot.Get();
    if (!m) continue;
    // Tried in this order, so a material that has both _Color and _BaseColor shows _Color.
    for (const char* name : {"_Color", "_BaseColor", "_TintColor"}) {
      auto it = m->colors.find(name);
      if (it != m->colors.end()) return it->second;
    }
    return Color::White();
  }
  return Color::White();
}

// Alpha stays as it is, so a darker face is no more or less see-through than the top.
Color Shaded(Color c, float shade) {
  return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

// Corners of a solid in its renderer's space and its faces, outward.
struct Shape {
  // Twelve is what the hex prism needs, six below and six above; the box fills eight.
  std::array<Vector3, 12> corners{};
  int cornerCount = 0;
  // Faces as corner indices; 0 ends a face's list early. Face 0 is the top.
  std::array<std::array<int, 6>, 8> faces{};
  // Loops over a face go by this count, because 0 is also the index of a real corner.
  std::array<int, 8> faceSizes{};
  std::array<float, 8> shades{};
  int faceCount = 0;

  // Built on the first call and shared by all boxes afterwards; size and place come from each
  // item's matrix.
  static const Shape& Box() {
    static const Shape box = [] {
      Shape s;
      // Bottom 0-3, top 4-7, in the unit cube around the centre.
      const float h = 0.5f;
      const Vector3 c[8] = {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h},
                            {-h, h, -h},  {h, h, -h},  {h, h, h},  {-h, h, h}};
      for (int i = 0; i < 8; ++i) s.corners[static_cast<std::size_t>(i)] = c[i];
      s.cornerCount = 8;
      // Corners must follow the outline of the face, but either direction will do: DrawSolid turns
      // the normals outward itself. This top and the bottom below it list their corners in the
      // same direction, for example.
      s.Add({4, 5, 6, 7}, 1.0f);
      s.Add({0, 1, 2, 3}, kBottomShade());
      s.Add({0, 1, 5, 4}, SoftwareRenderer::kSideShade);
      s.Add({1, 2, 6, 5}, SoftwareRenderer::kSideShade);
      s.Add({2, 3, 7, 6}, SoftwareRenderer::kSideShade);
      s.Add({3, 0, 4, 7}, SoftwareRenderer::kSideShade);
      return s;
    }();
    return box;
  }

  // A pointy-topped hexagon in x-z (corners at ±z) filling the unit box, standing along y.
  static const Shape& Hex() {
    static const Shape hex = [] {
      Shape s;
      const float h = 0.5f;
      // Starts at +z and goes round through +x. The corners beside the x faces lie at z = ±0.25,
      // half as far out as the two tips.
      const float ring[6][2] = {{0.0f, h}, {h, 0.5f * h}, {h, -0.5f * h}, {0.0f, -h}, {-h, -0.5f * h}, {-h, 0.5f * h}};
      for (int i = 0; i < 6; ++i) {
        s.corners[static_cast<std::size_t>(i)] = {ring[i][0], -h, ring[i][1]};
        s.corners[static_cast<std::size_t>(i + 6)] = {ring[i][0], h, ring[i][1]};
      }
      s.cornerCount = 12;
      s.Add({6, 7, 8, 9, 10, 11}, 1.0f);
      s.Add({0, 1, 2, 3, 4, 5}, kBottomShade());
      for (int i = 0; i < 6; ++i) {
        const int j = (i + 1) % 6;
        // Two bottom corners, then the two above them in reverse, which keeps the outline from
        // crossing itself. The last side, i = 5, wraps to j = 0 and gives 5, 0, 6, 11.
        s.Add({i, j, j + 6, i + 6}, SoftwareRenderer::kSideShade);
      }
      return s;
    }();
    return hex;
  }

 private:
  static float kBottomShade() { return SoftwareRenderer::kBottomShade; }
  // Appends one face to the next free slot. A face has room for six corners and a shape for eight
  // faces, which the hex prism uses up with its top, bottom and six sides.
  void Add(std::initializer_list<int> ids, float shade) {
    auto& f = faces[static_cast<std::size_t>(faceCount)];
    int n = 0;
    for (int c : ids) f[static_cast<std::size_t>(n++)] = c;
    faceSizes[static_cast<std::size_t>(faceCount)] = n;
    shades[static_cast<std::size_t>(faceCount)] = shade;
    ++faceCount;
  }
};

struct SolidItem {
  const Renderer* renderer = nullptr;
  FastMatrix world;  // unit shape -> world
  Vector3 center;
  Color color;
  const Shape* shape = nullptr;
  int layer = 0;
};

struct SpriteItem {
  const SpriteRenderer* renderer = nullptr;
  FastMatrix world;
  Vector3 center;
  int layer = 0;
};

struct ParticleItem {
  const ParticleSystem* system = nullptr;
  Vector3 center;
  int layer = 0;
};

struct TrailItem {
  const TrailRenderer* renderer = nullptr;
  Color color;
  Vector3 center;
  int layer = 0;
};

struct CanvasItem {
  const ui::Canvas* canvas = nullptr;
  Vector3 position;
  int layer = 0;
};

// Names the list that a Transparent's index points into.
enum class Kind { Solid, Sprite, Particles, Trail, Canvas };

// What a component is to the renderer; a component's type never changes, so it is looked up once.
enum class Role : std::uint8_t { None, Mesh, Sprite, Trail, Particles, MeshCollider };

// Sprite and trail renderers are Renderers too, so they are tested before the plain Mesh answer;
// the other way round they would be drawn as solids.
Role RoleOf(const Component& c) {
  if (const auto* r = dynamic_cast<const Renderer*>(&c)) {
    if (dynamic_cast<const SpriteRenderer*>(r)) return Role::Sprite;
    if (dynamic_cast<const TrailRenderer*>(r)) return Role::Trail;
    return Role::Mesh;
  }
  if (dynamic_cast<const MeshCollider*>(&c)) return Role::MeshCollider;
  return dynamic_cast<const ParticleSystem*>(&c) ? Role::Particles : Role::None;
}

// One entry of the far-to-near pass. Mixing the kinds in a single list lets a sprite sort between
// two see-through solids.
struct Transparent {
  float depth = 0.0f;
  Kind kind = Kind::Solid;
  std::size_t index = 0;
};

}  // namespace

struct SoftwareRenderer::Impl {
  explicit Impl(std::shared_ptr<FontCache> f)
      : fonts(f ? std::move(f) : std::make_shared<FontCache>()), text(*fonts), canvasPainter(frame, text, stats) {}

  // The order of these members matters: text is built from *fonts, and canvasPainter from frame,
  // text and stats, and members are constructed in the order they are declared.
  std::shared_ptr<FontCache> fonts;
  Framebuffer frame;
  RenderStats stats;
  TextPainter text;
  CanvasPainter canvasPainter;

  // Collected once a frame.
  std::vector<SolidItem> solids;
  std::vector<SpriteItem> sprites;
  std::vector<ParticleItem> particles;
  std::vector<TrailItem> trails;
  std::vector<CanvasItem> worldCanvases;
  std::vector<const ui::Canvas*> cameraCanvases;
  std::vector<const ui::Canvas*> overlays;
  // Per camera.
  std::vector<std::size_t> opaque;
  std::vector<Transparent> transparent;
  // Kept between calls so that its storage is reused from one particle system to the next.
  std::vector<ParticleSystem::Particle> particleBuffer;
  // Roles by instance id (ids are never reused in a run); started afresh when it grows large.
  std::unordered_map<InstanceId, Role> roles;

  void Draw();
  void Collect();
  void CollectObject(const SceneObject& o);
  Role RoleOfComponent(const Component& c);
  // A hex tile's renderer: a hex-prism collider on its object or on one of its children.
  bool IsHexTile(const SceneObject& o);
  void DrawCamera(const Camera& camera);
  void DrawSolid(const SolidItem& s, const RenderView& view, DepthMode depth);
  void DrawSprite(const SpriteItem& s, const RenderView& view);
  void DrawParticles(const ParticleItem& p, const RenderView& view);
  void DrawTrail(const TrailItem& t, const RenderView& view);
};

// Walks the trees depth first with its own stack, parents before children. That order survives
// into the lists, and the stable sorts later fall back on it when depths are equal.
void SoftwareRenderer::Impl::Collect() {
  solids.clear();
  sprites.clear();
  particles.clear();
  trails.clear();
  worldCanvases.clear();
  cameraCanvases.clear();
  overlays.clear();
  if (SceneWorld* world = SceneWorld::Current()) {
    std::vector<const SceneObject*> stack;
    for (const auto* roots : {&world->SceneRoots(), &world->KeptRoots()}) {
      // Pushed backwards because the stack pops the last one first: with roots A and B, A comes
      // off first and its whole subtree is done before B.
      for (auto it = roots->rbegin(); it != roots->rend(); ++it) stack.push_back(*it);
      while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        // Skipping here also drops everything below the object, since children are pushed only
        // further down.
        if (!o->IsAlive() || !o->ActiveInHierarchy()) continue;
        CollectObject(*o);
        const Transform& t = o->GetTransform();
        for (int i = t.ChildCount() - 1; i >= 0; --i) stack.push_back(&t.GetChild(i).GetSceneObject());
      }
    }
  }
  if (ui::UiSystem* ui = ui::UiSystem::Current()) {
    for (const ui::Canvas* c : ui->Canvases()) {
      // Only root canvases are listed; nested ones get no entry of their own.
      if (!c->IsAlive() || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
      if (c->IsScreenSpaceOverlay()) {
        overlays.push_back(c);
      } else if (c->renderMode == ui::RenderMode::World) {
        worldCanvases.push_back({c, c->GetTransform().Position(), c->GetSceneObject().Layer()});
      } else {
        cameraCanvases.push_back(c);
      }
    }
  }
}

Role SoftwareRenderer::Impl::RoleOfComponent(const Component& c) {
  auto found = roles.find(c.Id());
  if (found != roles.end()) return found->second;
  // Forgetting all roles at 65536 entries bounds the memory. It costs only repeated casts, as
  // RoleOf gives the same answer again.
  if (roles.size() >= (1u << 16)) roles.clear();
  return roles.emplace(c.Id(), RoleOf(c)).first->second;
}

// Looks at the object and its direct children, no deeper. The cached role makes the static_cast
// valid without a dynamic_cast for each component in each frame.
bool SoftwareRenderer::Impl::IsHexTile(const SceneObject& o) {
  const auto hexOn = [this](const SceneObject& s) {
    for (std::size_t i = 0; i < s.ComponentCount(); ++i) {
      const Component* c = s.ComponentAt(i);
      if (c && RoleOfComponent(*c) == Role::MeshCollider &&
          static_cast<const MeshCollider*>(c)->shape == MeshColliderShape::HexPrism)
        return true;
    }
    return false;
  };
  if (hexOn(o)) return true;
  const Transform& t = o.GetTransform();
  for (int i = 0; i < t.ChildCount(); ++i)
    if (hexOn(t.GetChild(i).GetSceneObject())) return true;
  return false;
}

// Files each drawable component under its list and drops what could not show, such as disabled
// renderers. One object may add several entries.
void SoftwareRenderer::Impl::CollectObject(const SceneObject& o) {
  const int layer = o.Layer();
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    const Component* c = o.ComponentAt(i);
    if (!c) continue;
    switch (RoleOfComponent(*c)) {
      case Role::None:
      case Role::MeshCollider:
        break;
      case Role::Sprite: {
        const auto* sprite = static_cast<const SpriteRenderer*>(c);
        const Sprite* s = sprite->Sprite().Get();
        // A sprite without a texture stops here, so DrawSprite may dereference the sprite.
        if (!sprite->Enabled() || !s || !s->texture) break;
        FastMatrix world = FastMatrix::Of(o.GetTransform().LocalToWorldMatrix());
        // The sort point is the object's origin, which is where the sprite's pivot lies.
        sprites.push_back({sprite, world, world.Point({}), layer});
        break;
      }
      case Role::Trail: {
        const auto* trail = static_cast<const TrailRenderer*>(c);
        // Two points make the shortest segment; the test also guarantees that front() and back()
        // below exist.
        if (!trail->Enabled() || trail->PositionCount() < 2) break;
        const auto& p = trail->Positions();
        trails.push_back({trail, ColorOf(*trail), (p.front() + p.back()) * 0.5f, layer});
        break;
      }
      case Role::Mesh: {
        const auto* r = static_cast<const Renderer*>(c);
        if (!r->Enabled()) break;
        const Bounds& b = r->GetBounds();
        // Stretches the unit shape to the size of the bounds and then moves it to their centre,
        // still in the object's space. With centre (0, 1, 0) and size (2, 2, 2), the corner (0.5,
        // 0.5, 0.5) lands on (1, 2, 1).
        const Matrix4x4 local = Matrix4x4::Translate(b.center) * Matrix4x4::Scale(b.Size());
        SolidItem s;
        s.renderer = r;
        s.world = FastMatrix::Of(o.GetTransform().LocalToWorldMatrix() * local);
        // The unit shape's origin maps to the middle of the solid. DrawCamera sorts by it, and
        // DrawSolid needs it to tell outward from inward.
        s.center = s.world.Point({});
        s.color = ColorOf(*r);
        s.shape = IsHexTile(o) ? &Shape::Hex() : &Shape::Box();
        s.layer = layer;
        // A solid with zero alpha would add nothing to the picture, so it is not kept.
        if (s.color.a > 0.0f) solids.push_back(s);
        break;
      }
      case Role::Particles: {
        const auto* ps = static_cast<const ParticleSystem*>(c);
        if (ps->ParticleCount() > 0) particles.push_back({ps, o.GetTransform().Position(), layer});
        break;
      }
    }
  }
}

// Draws the faces that look towards the viewer. Each corner is transformed once and then shared by
// its faces; the world position serves the facing test, the clip position the rasteriser.
void SoftwareRenderer::Impl::DrawSolid(const SolidItem& s, const RenderView& view, DepthMode depth) {
  const Shape& shape = *s.shape;
  std::array<Vector3, 12> world{};
  std::array<Vector4, 12> clip{};
  for (int i = 0; i < shape.cornerCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    world[k] = s.world.Point(shape.corners[k]);
    clip[k] = view.ToClip(world[k]);
  }
  // Counts the solid even if all its faces turn out to be hidden or clipped away; stats.faces
  // counts those that reach FillConvex.
  ++stats.solids;
  std::array<Vector4, 6> face{};
  std::array<RasterPoint, RenderView::kMaxCorners> raster{};
  for (int f = 0; f < shape.faceCount; ++f) {
    const auto& ids = shape.faces[static_cast<std::size_t>(f)];
    const int n = shape.faceSizes[static_cast<std::size_t>(f)];
    Vector3 centre;
    for (int i = 0; i < n; ++i) centre += world[static_cast<std::size_t>(ids[static_cast<std::size_t>(i)])];
    centre = centre * (1.0f / static_cast<float>(n));
    const Vector3& a = world[static_cast<std::size_t>(ids[0])];
    const Vector3& b = world[static_cast<std::size_t>(ids[1])];
    const Vector3& c = world[static_cast<std::size_t>(ids[2])];
    // Three corners are enough because the faces are flat. The sign of the result depends on the
    // corner order and on mirroring scales, so it is settled against the solid's centre: a convex
    // shape's outward normal points away from it.
    Vector3 normal = Vector3::Cross(b - a, c - a);
    if (Vector3::Dot(normal, centre - s.center) < 0.0f) normal = -normal;
    if (view.FacesAway(centre, normal)) continue;
    for (int i = 0; i < n; ++i)
      face[static_cast<std::size_t>(i)] = clip[static_cast<std::size_t>(ids[static_cast<std::size_t>(i)])];
    // Clipping can add corners, hence the larger raster buffer, or remove them. Fewer than three
    // left means that no area remains.
    const std::size_t m = view.Clip(std::span<const Vector4>(face.data(), static_cast<std::size_t>(n)), raster);
    if (m < 3) continue;
    ++stats.faces;
    FillConvex(frame, std::span<const RasterPoint>(raster.data(), m),
               Shaded(s.color, shape.shades[static_cast<std::size_t>(f)]), depth, frame.Bounds());
  }
}

// Places the sprite's rectangle around its pivot in the z = 0 plane of the object and paints it as
// one textured quad.
void SoftwareRenderer::Impl::DrawSprite(const SpriteItem& s, const RenderView& view) {
  const SpriteRenderer& r = *s.renderer;
  const Sprite& sprite = *r.Sprite();
  const Texture* texture = sprite.texture.Get();
  if (!texture || texture->Width() < 1 || texture->Height() < 1) return;
  // Guards the divisions below; a value of zero or less falls back to 100 pixels per unit.
  const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
  // A 200 by 100 pixel rectangle at 100 pixels per unit is 2 by 1 units; with a pivot of (0.5,
  // 0.5) it starts at (-1, -0.5).
  const float w = sprite.rect.width / ppu, h = sprite.rect.height / ppu;
  const float x0 = -sprite.pivot.x * w, y0 = -sprite.pivot.y * h;
  const Vector3 local[4] = {{x0, y0, 0.0f}, {x0, y0 + h, 0.0f}, {x0 + w, y0 + h, 0.0f}, {x0 + w, y0, 0.0f}};
  QuadPaint q;
  for (int i = 0; i < 4; ++i) {
    const Vector4 clip = view.ToClip(s.world.Point(local[i]));
    // The quad is not clipped, so one corner at or behind the eye, or before the near plane, drops
    // the whole sprite; such a corner has no usable screen position. Overlay views skip the test.
    if (!view.IsOverlay() && !(clip.w > 1e-6f && clip.z >= -clip.w)) return;
    q.corners[static_cast<std::size_t>(i)] = view.ToRaster(clip);
  }
  const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
  q.texture = texture;
  // The pixel rectangle as fractions of the texture, so that one sprite can be a part of a larger
  // sheet.
  q.uv = {sprite.rect.x / tw, sprite.rect.y / th, sprite.rect.width / tw, sprite.rect.height / th};
  // Flipping starts at the far edge and runs backwards: x 0.25 with width 0.5 becomes x 0.75 with
  // width -0.5. The same texels are read in reverse and the corners stay put.
  if (r.FlipX()) {
    q.uv.x += q.uv.width;
    q.uv.width = -q.uv.width;
  }
  if (r.FlipY()) {
    q.uv.y += q.uv.height;
    q.uv.height = -q.uv.height;
  }
  q.tint = r.Color() * ColorOf(r);
  ++stats.sprites;
  FillQuad(frame, q, DepthMode::Test, frame.Bounds());
}

// Draws each particle as a flat octagon facing the screen, at the depth of its centre.
void SoftwareRenderer::Impl::DrawParticles(const ParticleItem& p, const RenderView& view) {
  particleBuffer.resize(static_cast<std::size_t>(p.system->ParticleCount()));
  // Only the first n entries are filled for this system, so the loop goes by the returned count.
  const int n = p.system->GetParticles(particleBuffer);
  std::array<RasterPoint, 8> octagon{};
  for (int i = 0; i < n; ++i) {
    const ParticleSystem::Particle& particle = particleBuffer[static_cast<std::size_t>(i)];
    const Vector4 clip = view.ToClip(particle.position);
    // Judged by the centre alone: a particle whose centre lies outside the near or far plane
    // vanishes whole. Writing the first test as a negation also rejects a NaN.
    if (!(clip.w > 1e-6f) || clip.z < -clip.w || clip.z > clip.w) continue;
    const RasterPoint c = view.ToRaster(clip);
    // startSize is a diameter, so it is halved: 0.2 units at 50 pixels per unit give a radius of 5
    // pixels. The half-pixel minimum keeps distant particles from shrinking to nothing.
    const float radius = std::max(0.5f, 0.5f * particle.startSize * view.PixelsPerUnitAt(particle.position));
    for (int k = 0; k < 8; ++k) {
      // Steps of 45 degrees, begun at 22.5 so that the octagon has level edges at top and bottom.
      const float a = static_cast<float>(k) * 0.7853982f + 0.3926991f;
      octagon[static_cast<std::size_t>(k)] = {c.x + radius * std::cos(a), c.y + radius * std::sin(a), c.z};
    }
    ++stats.particles;
    FillConvex(frame, octagon, particle.startColor, DepthMode::Test, frame.Bounds());
  }
}

// Draws each pair of neighbouring points as its own four-cornered strip, widened in screen space
// so that it faces the viewer from any angle.
void SoftwareRenderer::Impl::DrawTrail(const TrailItem& t, const RenderView& view) {
  const auto& points = t.renderer->Positions();
  const std::size_t n = points.size();
  // Position 0 is the oldest point and gets the end width. With start width 1, end width 0 and
  // five points, the widths are 0, 0.25, 0.5, 0.75 and 1.
  const auto widthAt = [&](std::size_t i) {
    const float f = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
    return t.renderer->EndWidth() + (t.renderer->StartWidth() - t.renderer->EndWidth()) * f;  // newest last
  };
  std::array<RasterPoint, 4> quad{};
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Vector4 ca = view.ToClip(points[i]), cb = view.ToClip(points[i + 1]);
    // Segments are not cut at the near plane: if either end is in front of it or behind the eye,
    // the segment is left out and the next one is tried.
    if (!(ca.w > 1e-6f) || !(cb.w > 1e-6f) || ca.z < -ca.w || cb.z < -cb.w) continue;
    const RasterPoint a = view.ToRaster(ca), b = view.ToRaster(cb);
    Vector2 dir(b.x - a.x, b.y - a.y);
    const float len = dir.Magnitude();
    // A segment seen end-on projects to almost one point. It has no direction to widen across, and
    // dividing by its length would blow up.
    if (!(len > 1e-4f)) continue;
    dir = dir / len;
    const Vector2 across(-dir.y, dir.x);
    // Each end is scaled at its own distance, so the strip narrows with perspective as well as
    // with the trail's width.
    const float ha = std::max(0.5f, 0.5f * widthAt(i) * view.PixelsPerUnitAt(points[i]));
    const float hb = std::max(0.5f, 0.5f * widthAt(i + 1) * view.PixelsPerUnitAt(points[i + 1]));
    // Up one side and back down the other, which keeps the outline in order for FillConvex.
    quad[0] = {a.x + across.x * ha, a.y + across.y * ha, a.z};
    quad[1] = {b.x + across.x * hb, b.y + across.y * hb, b.z};
    quad[2] = {b.x - across.x * hb, b.y - across.y * hb, b.z};
    quad[3] = {a.x - across.x * ha, a.y - across.y * ha, a.z};
    ++stats.trailSegments;
    FillConvex(frame, quad, t.color, DepthMode::Test, frame.Bounds());
  }
}

// Draws one camera's picture over what earlier cameras left: clear, opaque solids, everything
// see-through, then its own canvases. It reads the collected lists without changing them, so each
// camera can filter them anew.
void SoftwareRenderer::Impl::DrawCamera(const Camera& camera) {
  const int mask = camera.cullingMask;
  switch (camera.clearFlags) {
    case CameraClearFlags::SolidColor: {
      Color bg = camera.backgroundColor;
      // The cleared picture is opaque whatever alpha the background colour carries.
      bg.a = 1.0f;
      frame.Clear(Framebuffer::Pack(bg));
      frame.ClearDepth();
      break;
    }
    // Keeps the colours drawn so far but forgets their depth, so this camera's shapes cover them
    // even where they are farther away.
    case CameraClearFlags::Depth:
      frame.ClearDepth();
      break;
    // The earlier depth stays as well, so shapes of previous cameras can still hide this one's.
    case CameraClearFlags::Nothing:
      break;
  }
  const RenderView view = RenderView::OfCamera(camera.CanvasView(), frame.Width(), frame.Height());
  ++stats.cameras;

  opaque.clear();
  transparent.clear();
  for (std::size_t i = 0; i < solids.size(); ++i) {
    if (!InMask(mask, solids[i].layer)) continue;
    // Full alpha decides for the opaque pass. Sprites, particles, trails and canvases join the
    // see-through list whatever their alpha.
    if (solids[i].color.a >= 1.0f) {
      opaque.push_back(i);
    } else {
      transparent.push_back({view.Depth(solids[i].center), Kind::Solid, i});
    }
  }
  for (std::size_t i = 0; i < sprites.size(); ++i)
    if (InMask(mask, sprites[i].layer)) transparent.push_back({view.Depth(sprites[i].center), Kind::Sprite, i});
  for (std::size_t i = 0; i < particles.size(); ++i)
    if (InMask(mask, particles[i].layer)) transparent.push_back({view.Depth(particles[i].center), Kind::Particles, i});
  for (std::size_t i = 0; i < trails.size(); ++i)
    if (InMask(mask, trails[i].layer)) transparent.push_back({view.Depth(trails[i].center), Kind::Trail, i});
  for (std::size_t i = 0; i < worldCanvases.size(); ++i)
    if (InMask(mask, worldCanvases[i].layer))
      transparent.push_back({view.Depth(worldCanvases[i].position), Kind::Canvas, i});

  // The depth buffer keeps nearer opaque faces in front whatever the order; near to far, the
  // pixels of what lies behind fail the depth test at once instead of being drawn over.
  std::stable_sort(opaque.begin(), opaque.end(), [&](std::size_t a, std::size_t b) {
    return view.Depth(solids[a].center) < view.Depth(solids[b].center);
  });
  // Must be finished before the see-through pass, which only tests against the depth written here.
  for (std::size_t i : opaque) DrawSolid(solids[i], view, DepthMode::TestWrite);
  // See-through entries write no depth, so this order alone layers them. At equal depth the order
  // of insertion holds: solids, sprites, particles, trails, canvases.
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
  for (const Transparent& t : transparent) {
    switch (t.kind) {
      case Kind::Solid:
        DrawSolid(solids[t.index], view, DepthMode::Test);
        break;
      case Kind::Sprite:
        DrawSprite(sprites[t.index], view);
        break;
      case Kind::Particles:
        DrawParticles(particles[t.index], view);
        break;
      case Kind::Trail:
        DrawTrail(trails[t.index], view);
        break;
      case Kind::Canvas:
        canvasPainter.Draw(*worldCanvases[t.index].canvas, view, DepthMode::Test);
        break;
    }
  }

  // This camera's camera-mode canvases over its world: sorting order, then far to near.
  std::vector<std::pair<const ui::Canvas*, float>> own;
  // Converted to the interface first, so that the comparison with EventCamera() is between
  // pointers of the same type.
  const auto* asCanvasCamera = static_cast<const ui::ICanvasCamera*>(&camera);
  for (const ui::Canvas* c : cameraCanvases)
    if (c->EventCamera() == asCanvasCamera && InMask(mask, c->GetSceneObject().Layer()))
      own.emplace_back(c, view.Depth(c->GetTransform().Position()));
  std::stable_sort(own.begin(), own.end(), [](const auto& a, const auto& b) {
    if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
    return a.second > b.second;
  });
  // DepthMode::None, unlike the world canvases above, so nearer shapes in the scene do not cut
  // into these canvases.
  for (const auto& [c, d] : own) canvasPainter.Draw(*c, view, DepthMode::None);
}

// Builds the whole picture: reset and resize, collect, cameras, leftover camera canvases,
// overlays. Later steps paint over earlier ones, so their order is also the order of layers.
void SoftwareRenderer::Impl::Draw() {
  stats = {};
  frame.Resize(platform::Screen::Width(), platform::Screen::Height());
  Collect();

  std::vector<Ref<Camera>> cameras = Camera::All();
  // Empty references must go before the sort, whose comparison dereferences them.
  std::erase_if(cameras, [](const Ref<Camera>& c) { return !c || !c->IsActiveAndEnabled(); });
  // Cameras of equal depth keep the order in which Camera::All lists them.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth < b->depth; });
  // Black where nothing draws, unless the first camera clears the picture anyway.
  if (cameras.empty() || cameras.front()->clearFlags != CameraClearFlags::SolidColor) {
    // Depth is cleared along with the colour; otherwise a first camera that clears nothing would
    // be tested against the previous frame.
    frame.Clear(kBlack);
    frame.ClearDepth();
  }
  for (const Ref<Camera>& c : cameras) DrawCamera(*c);

  // Camera-mode canvases whose camera did not draw (a stand-in, or a disabled camera), through
  // their camera's view.
  for (const ui::Canvas* c : cameraCanvases) {
    const ui::ICanvasCamera* camera = c->EventCamera();
    // A canvas that its own camera left out by the culling mask counts as drawn here and stays
    // hidden. Canvases without a camera are skipped as well.
    const bool drawn = std::any_of(cameras.begin(), cameras.end(), [camera](const Ref<Camera>& cam) {
      return static_cast<const ui::ICanvasCamera*>(cam.Get()) == camera;
    });
    if (!drawn && camera)
      canvasPainter.Draw(*c, RenderView::OfCamera(camera->CanvasView(), frame.Width(), frame.Height()),
                         DepthMode::None);
  }

  // Overlay canvases last: sorting order, then hierarchy order.
  std::vector<std::pair<const ui::Canvas*, std::vector<int>>> keyed;
  keyed.reserve(overlays.size());
  // The key is worked out once per canvas instead of in each comparison. Keys compare element by
  // element, so {0, 2} comes before {1}, and {0} before {0, 2}.
  for (const ui::Canvas* c : overlays) keyed.emplace_back(c, ui::HierarchyKey(c->GetTransform()));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
    return a.second < b.second;
  });
  const RenderView overlay = RenderView::Overlay(frame.Width(), frame.Height());
  for (const auto& [c, key] : keyed) canvasPainter.Draw(*c, overlay, DepthMode::None);
}

SoftwareRenderer::SoftwareRenderer(std::shared_ptr<FontCache> fonts)
    : impl_(std::make_unique<Impl>(std::move(fonts))) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
SoftwareRenderer::~SoftwareRenderer() = default;

// The context is not read; the result is the same as that of a direct Draw().
void SoftwareRenderer::Render(const RenderContext&) {
  impl_->Draw();
}

void SoftwareRenderer::Draw() {
  impl_->Draw();
}

// The same framebuffer is reused, so a later Draw changes what this reference shows and may resize
// it.
Framebuffer& SoftwareRenderer::Frame() {
  return impl_->frame;
}
const Framebuffer& SoftwareRenderer::Frame() const {
  return impl_->frame;
}
// Counts of the latest Draw only, as each one starts again from zero.
const RenderStats& SoftwareRenderer::Stats() const {
  return impl_->stats;
}
FontCache& SoftwareRenderer::Fonts() {
  return *impl_->fonts;
}

}  // namespace engine::desktop
