/*
 * Recycling goes through the pool manager, which finds the pool by referencePath, the field that
 * Describe registers.
 */
#include "game/shell/MonoReferenceObject.h"

#include "game/shell/MonoReferencePoolManager.h"

void MonoReferenceObject::Recycle() { MonoReferencePoolManager::Instance().Release(this); }

void MonoReferenceObject::Describe(engine::TypeBuilder<MonoReferenceObject>& t) {
  t.Base<engine::Behaviour>();
  t.Field("referencePath", &MonoReferenceObject::referencePath);
}
