#pragma once
// Base of every pooled scene object: remembers the address of its pool and hands itself back.

#include <string>

#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors

class MonoReferenceObject : public engine::Behaviour {
 public:
  // The address of the pool the object belongs to; set by the pool that made it.
  std::string referencePath;

  // Hands the object back to its pool. Subclasses reset or hide themselves, then call this.
  virtual void Recycle();

  static void Describe(engine::TypeBuilder<MonoReferenceObject>& t);
};
