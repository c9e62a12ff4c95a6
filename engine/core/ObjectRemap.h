#pragma once

namespace engine {

class Object;

// Maps objects of a template tree onto their clones while a copy is made.
class ObjectRemap {
 public:
  virtual ~ObjectRemap() = default;
  // The clone of `original`, or nullptr when it lies outside the copied tree.
  virtual Object* Map(const Object* original) const = 0;
};

// Keeps every reference as it is.
class IdentityRemap final : public ObjectRemap {
 public:
  Object* Map(const Object*) const override { return nullptr; }
};

}  // namespace engine
