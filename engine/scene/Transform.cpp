/*
 * Places scene objects in the world and edits their tree. Setters store local values and drop the
 * cached world placement downwards; reads rebuild it lazily, parent first. A fresh transform
 * therefore has fresh ancestors, which lets a drop stop at the first dirty node. World setters
 * convert through the parent, and tree edits bump static counters and stamp the ancestors so that
 * derived lists can tell they are stale.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/log/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"

namespace engine {

namespace {
float SafeDivide(float a, float b, float fallback) {
  return b == 0.0f ? fallback : a / b;
}
}  // namespace

void Transform::Recompute() const {
  // Must come first: the parent's cached matrix and rotation are read directly below.
  if (parent_) parent_->EnsureFresh();
  computing_ = true;  // reads of this transform inside RefreshLocal see the values being made
  RefreshLocal();
  computing_ = false;
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    world_ = parent_->world_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // The parent's scale counts here: under an unrotated parent at (10,0,0) with scale 2, local
    // (1,0,0) lands at (12,0,0).
    worldPosition_ = parent_->world_.MultiplyPoint3x4(localPosition_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldPosition_ = localPosition_;
  }
  // The inverse is only marked stale; CachedWorldToLocal computes it when first asked.
  inverseFresh_ = false;
  // Its own polling wins over an inherited poller. Reparenting drops the cache, so this pointer is
  // renewed at the next read.
  poller_ = PollsPlacement() ? this : (parent_ ? parent_->poller_ : nullptr);
  dirty_ = false;
}

void Transform::DropPlacement() const {
  if (dirty_) return;  // everything below is dropped already
  dirty_ = true;
  // Counts only the step from fresh to dropped; further writes before the next read add nothing.
  if (watched_) ++watchedPlacementVersion_;
  for (const Transform* child : children_) child->DropPlacement();
}

// The UI count rises on each call, even when the cache was already dropped.
void Transform::PlacementChanged() const {
  DropPlacement();
  if (owner_ && owner_->IsUi()) ++uiPlacementVersion_;
}

void Transform::StampUp(Transform* from) {
  for (Transform* t = from; t; t = t->parent_) t->subtreeVersion_ = hierarchyVersion_;
}

// The version is raised before stamping so the stamps carry the new number. Only `subtree` gets an
// own version, ancestors just a subtree version; null moves the counters alone.
void Transform::NoteHierarchyChanged(Transform* subtree) {
  ++hierarchyVersion_;
  ++uiPlacementVersion_;
  if (!subtree) return;
  subtree->ownVersion_ = hierarchyVersion_;
  StampUp(subtree);
  subtree->DropPlacement();
}

// EnsureFresh polls for outside changes, which the cached getter skips, so both calls are needed.
Matrix4x4 Transform::WorldToLocalMatrix() const {
  EnsureFresh();
  return CachedWorldToLocal();
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  EnsureFresh();
  return CachedWorldToLocal().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  EnsureFresh();
  return CachedWorldToLocal().MultiplyVector(v);
}

// Goes through the parent's inverse matrix, so the parent's rotation and scale are undone as well.
void Transform::SetPosition(const Vector3& position) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  LocalPositionWritten();
  PlacementChanged();
}

void Transform::SetRotation(const Quaternion& rotation) {
  const Quaternion r = rotation.Normalized();
  // From world = parent * local follows local = inverse(parent) * world. Normalising again removes
  // the rounding drift of the product.
  WriteLocalRotation(parent_ ? (Quaternion::Inverse(parent_->Rotation()) * r).Normalized() : r);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetLocalPosition(position);
  SetLocalRotation(rotation);
}

Vector3 Transform::LossyScale() const {
  if (!parent_) return LocalScale();
  // Take the world rotation out of the world matrix; the diagonal left is the scale.
  const Matrix4x4 world = LocalToWorldMatrix();
  // With no rotation, a parent scale of 2 and a local scale of 3 leave 6 on the diagonal. Shear
  // from a rotated child under uneven scale sits off the diagonal and is lost.
  const Matrix4x4 unrotate = Matrix4x4::Rotate(Quaternion::Inverse(Rotation()));
  const Matrix4x4 scaleOnly = unrotate * world;
  return {scaleOnly.m(0, 0), scaleOnly.m(1, 1), scaleOnly.m(2, 2)};
}

void Transform::SetForward(const Vector3& forward) {
  SetRotation(Quaternion::LookRotation(forward, Vector3::Up()));
}

// Built from the world axis alone, so any earlier turn about the new up direction is not kept.
void Transform::SetUp(const Vector3& up) {
  SetRotation(Quaternion::FromToRotation(Vector3::Up(), up));
}

void Transform::SetRight(const Vector3& right) {
  SetRotation(Quaternion::FromToRotation(Vector3::Right(), right));
}

void Transform::LookAt(const Vector3& point, const Vector3& up) {
  const Vector3 direction = point - Position();
  // A point at the transform's own position gives no direction, so the rotation stays.
  if (direction.SqrMagnitude() == 0.0f) return;
  SetRotation(Quaternion::LookRotation(direction, up));
}

void Transform::Rotate(const Vector3& euler, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(euler);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; on the left, as below, about
    // the world's.
    SetLocalRotation(LocalRotation() * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  const Quaternion turn = Quaternion::AngleAxis(angle, axis);
  if (relativeTo == Space::Self) {
    SetLocalRotation(LocalRotation() * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  if (relativeTo == Space::Self) {
    // Only rotation is applied to the step, so at scale 2 a translation of (0,0,1) still moves one
    // world unit.
    SetPosition(Position() + TransformDirection(translation));
  } else {
    SetPosition(Position() + translation);
  }
}

void Transform::SetParent(const Ref<Transform>& parent, bool keepWorld) {
  if (!IsAlive()) return;
  Transform* p = parent.Get();
  SceneObject& self = GetSceneObject();
  // An unset reference means "make it a root"; a set one that yields null points at a destroyed
  // parent.
  if (parent.IsSet() && !p) {
    Debug::LogError("SetParent of '" + self.Name() + "': the new parent is destroyed");
    return;
  }
  if (p == parent_) return;
  // IsChildOf counts the transform itself. A cycle would keep the upward walks from ending.
  if (p && p->IsChildOf(*this)) {
    Debug::LogError("SetParent of '" + self.Name() + "': the new parent lies below it");
    return;
  }
  SceneWorld* world = SceneWorld::Current();
  if (!world) return;
  // World placement and the kept flag are read before the detach, while the old ancestors are
  // still linked.
  const Vector3 worldPosition = Position();
  const Quaternion worldRotation = Rotation();
  const Vector3 worldScale = LossyScale();
  const bool kept = Root().GetSceneObject().keptRoot_;
  world->DetachFromParent(self);
  world->AttachToParent(self, p, kept);
  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    if (p) {
      const Vector3 parentScale = p->LossyScale();
      // A world scale of 6 under a parent scale of 2 gives 3. An axis where the parent's scale is
      // 0 keeps its local value.
      localScale_ = {SafeDivide(worldScale.x, parentScale.x, localScale_.x),
                     SafeDivide(worldScale.y, parentScale.y, localScale_.y),
                     SafeDivide(worldScale.z, parentScale.z, localScale_.z)};
    } else {
      localScale_ = worldScale;
    }
    // The scale was written straight to the field, so the caches must be dropped here.
    PlacementChanged();
  }
  if (p && p->GetSceneObject().IsDestroyPending()) DestroyAccess::Mark(self);
  // The new ancestors may differ in activity from the old ones.
  world->RefreshActivity(self);
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    throw std::out_of_range("Transform child index " + std::to_string(index) + " out of range");
  }
  return *children_[static_cast<std::size_t>(index)];
}

// Takes the first living child with a matching name at each level and never backtracks to a
// namesake. Empty parts are skipped, so "a//b" and "a/b/" both find "a/b", while "/" finds
// nothing.
Ref<Transform> Transform::Find(std::string_view path) const {
  if (path.empty()) return {};
  const Transform* current = this;
  std::size_t start = 0;
  while (current && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    const std::string_view part = path.substr(start, end - start);
    if (!part.empty()) {
      const Transform* next = nullptr;
      for (const Transform* child : current->children_) {
        if (child->IsAlive() && child->GetSceneObject().Name() == part) {
          next = child;
          break;
        }
      }
      current = next;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (!current || current == this) return {};
  return Ref<Transform>(const_cast<Transform*>(current));
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& parent) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &parent) return true;
  return false;
}

// A root's index counts within its own list, scene or kept, so two roots can both be 0. Without a
// world, or when in neither list, it is 0.
int Transform::SiblingIndex() const {
  if (!parent_) {
    SceneWorld* world = SceneWorld::Current();
    if (!world) return 0;
    const SceneObject* self = &GetSceneObject();
    for (const auto* roots : {&world->SceneRoots(), &world->KeptRoots()}) {
      auto it = std::find(roots->begin(), roots->end(), self);
      if (it != roots->end()) return static_cast<int>(it - roots->begin());
    }
    return 0;
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;  // root order is creation order
  auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (siblings.begin() + clamped == it) return;
  siblings.erase(it);
  // The index is the final place: moving A to 2 in A,B,C,D erases to B,C,D, then inserts to
  // B,C,A,D.
  siblings.insert(siblings.begin() + clamped, this);
  // Order does not affect placement, so no cache is dropped. The bump must precede StampUp, which
  // writes the new version.
  NoteHierarchyChanged(nullptr);
  StampUp(parent_);
}

void Transform::SetAsLastSibling() {
  // The size is one past the end; SetSiblingIndex clamps it to the last place.
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

std::string Transform::Path() const {
  std::string path = GetSceneObject().Name();
  for (const Transform* t = parent_; t; t = t->parent_) path = t->GetSceneObject().Name() + "/" + path;
  return path;
}

bool Transform::MarkDestroyPending() {
  Debug::LogError("Destroying a Transform is not allowed: destroy its scene object instead");
  return false;
}

// Called for its error log; nothing is torn down.
void Transform::RunDestroy() {
  MarkDestroyPending();
}

}  // namespace engine
