#pragma once
// Transform: the placement of a scene object and its place in the hierarchy.
// World = parent world x TRS(local).

#include <cstddef>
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
  Vector3 Position() const;
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& angles) { SetRotation(Quaternion::Euler(angles)); }
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  // The world scale as far as a scale can express it (rotation taken out of the world matrix).
  Vector3 LossyScale() const;

  // Local placement, relative to the parent.
  const Vector3& LocalPosition() const {
    RefreshLocal();
    return localPosition_;
  }
  void SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    LocalPositionWritten();
  }
  const Quaternion& LocalRotation() const {
    RefreshLocal();
    return localRotation_;
  }
  // Normalised when set.
  void SetLocalRotation(const Quaternion& rotation) { localRotation_ = rotation.Normalized(); }
  Vector3 LocalEulerAngles() const { return LocalRotation().EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& angles) { SetLocalRotation(Quaternion::Euler(angles)); }
  const Vector3& LocalScale() const {
    RefreshLocal();
    return localScale_;
  }
  void SetLocalScale(const Vector3& scale) { localScale_ = scale; }
  void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  // World axes of this transform.
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  void SetForward(const Vector3& forward);
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  void SetUp(const Vector3& up);
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  void SetRight(const Vector3& right);

  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

  // Points (position, rotation and scale), directions (rotation only), vectors (rotation and
  // scale).
  Vector3 TransformPoint(const Vector3& p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(const Vector3& p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(Rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const { return LocalToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(const Vector3& v) const { return WorldToLocalMatrix().MultiplyVector(v); }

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

 protected:
  // A Transform goes only with its scene object.
  bool MarkDestroyPending() override;
  void RunDestroy() override;

  // For transforms whose local placement follows other data (UI rectangles): brings the local
  // position, rotation and scale up to date before they are read.
  virtual void RefreshLocal() const {}
  // The local position was written (locally or through the world position).
  virtual void LocalPositionWritten() {}

  mutable Vector3 localPosition_;
  mutable Quaternion localRotation_;
  mutable Vector3 localScale_ = Vector3::One();

 private:
  friend class SceneObject;
  friend class SceneWorld;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
