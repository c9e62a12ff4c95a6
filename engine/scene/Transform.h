#pragma once
// Transform: the placement of a scene object and its place in the hierarchy.
// World = parent world x TRS(local).
// The world matrix, its inverse, the world position and rotation are cached. A change to a
// transform drops its cache and the caches of everything below it (a dropped cache has every
// descendant's dropped too, so the walk stops at the first one already dropped); a read
// recomputes only the dropped caches on its way up.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Space.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() = default;

  // World placement.
  Vector3 Position() const {
    EnsureFresh();
    return worldPosition_;
  }
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const {
    EnsureFresh();
    return worldRotation_;
  }
  void SetRotation(const Quaternion& rotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& angles) { SetRotation(Quaternion::Euler(angles)); }
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  // The world scale as far as a scale can express it (rotation taken out of the world matrix).
  Vector3 LossyScale() const;

  // Local placement, relative to the parent.
  const Vector3& LocalPosition() const {
    EnsureFresh();
    return localPosition_;
  }
  void SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    LocalPositionWritten();
    PlacementChanged();
  }
  const Quaternion& LocalRotation() const {
    EnsureFresh();
    return localRotation_;
  }
  // Normalised when set. Writing the rotation already there (bit for bit) changes nothing.
  void SetLocalRotation(const Quaternion& rotation) { WriteLocalRotation(rotation.Normalized()); }
  Vector3 LocalEulerAngles() const { return LocalRotation().EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& angles) { SetLocalRotation(Quaternion::Euler(angles)); }
  const Vector3& LocalScale() const {
    EnsureFresh();
    return localScale_;
  }
  void SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    PlacementChanged();
  }
  void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  // World axes of this transform.
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  void SetForward(const Vector3& forward);
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  void SetUp(const Vector3& up);
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  void SetRight(const Vector3& right);

  Matrix4x4 LocalToWorldMatrix() const {
    EnsureFresh();
    return world_;
  }
  Matrix4x4 WorldToLocalMatrix() const;

  // Points (position, rotation and scale), directions (rotation only), vectors (rotation and
  // scale).
  Vector3 TransformPoint(const Vector3& p) const {
    EnsureFresh();
    return world_.MultiplyPoint3x4(p);
  }
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(Rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const {
    EnsureFresh();
    return world_.MultiplyVector(v);
  }
  Vector3 InverseTransformVector(const Vector3& v) const;

  // Turns +z towards the point, y as near `up` as possible.
  void LookAt(const Vector3& point, const Vector3& up = Vector3::Up());
  void LookAt(const Transform& target, const Vector3& up = Vector3::Up()) { LookAt(target.Position(), up); }
  // Euler angles in degrees (z, then x, then y), about local or world axes.
  void Rotate(const Vector3& euler, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);

  // Hierarchy.
  // Unset for a root; `->` on it then throws MissingObjectError.
  Ref<Transform> Parent() const { return parent_ ? Ref<Transform>(parent_) : Ref<Transform>(); }
  // Unset makes it a root. keepWorld keeps the world placement, else the local one is kept.
  // A parent under this transform (or itself) or a dead one logs an error and changes nothing.
  void SetParent(const Ref<Transform>& parent, bool keepWorld = true);
  void SetParent(Transform& parent, bool keepWorld = true) { SetParent(Ref<Transform>(&parent), keepWorld); }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // Throws std::out_of_range for a bad index.
  Transform& GetChild(int index) const;
  // A descendant by relative path "a/b" (inactive ones too); unset when none.
  Ref<Transform> Find(std::string_view path) const;
  Transform& Root();
  // This transform or one of its ancestors is `parent`.
  bool IsChildOf(const Transform& parent) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Names from the root, joined by '/'.
  std::string Path() const;

  // For walks over many transforms of one tree right after an ordinary read of its top (which
  // compared the polled data): the cached world matrix and its inverse, without comparing again.
  const Matrix4x4& CachedLocalToWorld() const {
    if (dirty_) Recompute();
    return world_;
  }
  const Matrix4x4& CachedWorldToLocal() const {
    if (dirty_) Recompute();
    if (!inverseFresh_) {
      worldInverse_ = world_.Inverse();
      inverseFresh_ = true;
    }
    return worldInverse_;
  }

  // Drops the cached placement of this transform and of everything below it. Setters do it
  // themselves; code that writes placement fields directly (field binding, copies) calls it.
  void MarkPlacementChanged() { PlacementChanged(); }
  // Counts changes of the hierarchy and of the switches along it: parents, sibling order,
  // components added or destroyed, enabled switches, activation, objects made or destroyed.
  // Lists derived from the hierarchy compare it to know they are still whole.
  static std::uint64_t HierarchyVersion() { return hierarchyVersion_; }
  // Counts the world placements of watched transforms dropped (see WatchPlacement). A watched
  // transform read while the count stays has its world placement as it was at the read.
  static std::uint64_t WatchedPlacementVersion() { return watchedPlacementVersion_; }
  // Counts this transform in WatchedPlacementVersion from now on.
  void WatchPlacement() const { watched_ = true; }
  // Counts placement changes of UI objects (their transforms and rectangles) and hierarchy
  // changes; an unchanged count means no UI rectangle was touched.
  static std::uint64_t UiPlacementVersion() { return uiPlacementVersion_; }
  // `object` changed in the hierarchy (see HierarchyVersion): bumps the counters, stamps it and
  // its ancestors and drops the placement caches of its subtree.
  static void NoteHierarchyChanged(Transform* subtree);
  // The hierarchy version of the last change in this transform's subtree (itself included):
  // a child added, moved away, reordered or destroyed, a component added, destroyed or switched,
  // an activation. Lists derived from one subtree compare it to know they are still whole.
  std::uint64_t SubtreeVersion() const { return subtreeVersion_; }
  // The hierarchy version of the last change of this transform's own object: its parent, its
  // components and their switches, its activation.
  std::uint64_t OwnVersion() const { return ownVersion_; }
  // Whether neither this transform's object nor any above it changed after hierarchy version
  // `version` (see OwnVersion): what is read along the way up is still as it was then.
  bool PathUnchangedSince(std::uint64_t version) const {
    for (const Transform* t = this; t; t = t->parent_)
      if (t->ownVersion_ > version) return false;
    return true;
  }

 protected:
  // A Transform goes only with its scene object.
  bool MarkDestroyPending() override;
  void RunDestroy() override;

  // For transforms whose local placement follows other data (UI rectangles): brings the local
  // position, rotation and scale up to date; called when the cache was dropped, the parent
  // already fresh.
  virtual void RefreshLocal() const {}
  // The local position was written (locally or through the world position).
  virtual void LocalPositionWritten() {}
  // A transform whose placement also follows data no setter reports (a root canvas: its camera,
  // the screen) says so after RefreshLocal; PollPlacement then compares that data at each read
  // of it or of a descendant and drops the caches when it changed.
  virtual bool PollsPlacement() const { return false; }
  virtual void PollPlacement() const {}

  // Brings the cache up to date (see the top of the file).
  void EnsureFresh() const {
    if (computing_) return;
    if (!dirty_) {
      if (!poller_) return;
      poller_->PollPlacement();
      if (!dirty_) return;
    }
    Recompute();
  }
  bool IsPlacementFresh() const { return !dirty_; }
  // Drops this cache and the ones below it.
  void DropPlacement() const;
  // A setter changed this transform (or polled data it follows changed).
  void PlacementChanged() const;

  mutable Vector3 localPosition_;
  mutable Quaternion localRotation_;
  mutable Vector3 localScale_ = Vector3::One();

 private:
  friend class SceneObject;
  friend class SceneWorld;

  void Recompute() const;
  // Stores a normalised local rotation; a change drops the placement.
  void WriteLocalRotation(const Quaternion& rotation) {
    if (std::memcmp(&rotation, &localRotation_, sizeof(Quaternion)) == 0) return;
    localRotation_ = rotation;
    PlacementChanged();
  }

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable Matrix4x4 world_ = Matrix4x4::Identity();
  mutable Matrix4x4 worldInverse_ = Matrix4x4::Identity();
  mutable Quaternion worldRotation_;
  mutable Vector3 worldPosition_;
  // The nearest transform at or above this one that polls its placement.
  mutable const Transform* poller_ = nullptr;
  mutable bool dirty_ = true;
  mutable bool inverseFresh_ = false;
  mutable bool computing_ = false;
  mutable bool watched_ = false;
  std::uint64_t subtreeVersion_ = 0;
  std::uint64_t ownVersion_ = 0;

  // Stamps `from` and every transform above it with the current hierarchy version.
  static void StampUp(Transform* from);

  static inline std::uint64_t hierarchyVersion_ = 0;
  static inline std::uint64_t uiPlacementVersion_ = 0;
  static inline std::uint64_t watchedPlacementVersion_ = 0;
};

}  // namespace engine
