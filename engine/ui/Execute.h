#pragma once
// Sending pointer events to handlers. Handlers are components implementing a handler interface;
// a behaviour gets events only while active and enabled. An exception escaping a handler is
// logged and the next handler runs.

#include <vector>

#include "engine/core/GuardedCall.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/IBeginDrag.h"
#include "engine/ui/IDrag.h"
#include "engine/ui/IEndDrag.h"
#include "engine/ui/IPointerClick.h"
#include "engine/ui/IPointerDown.h"
#include "engine/ui/IPointerEnter.h"
#include "engine/ui/IPointerExit.h"
#include "engine/ui/IPointerUp.h"
#include "engine/ui/IPotentialDrag.h"
#include "engine/ui/IScroll.h"
#include "engine/ui/PointerEvent.h"

namespace engine::ui {

namespace detail {
inline void Call(IPointerDown& h, PointerEvent& e) {
  h.OnPointerDown(e);
}
inline void Call(IPointerUp& h, PointerEvent& e) {
  h.OnPointerUp(e);
}
inline void Call(IPointerClick& h, PointerEvent& e) {
  h.OnPointerClick(e);
}
inline void Call(IPointerEnter& h, PointerEvent& e) {
  h.OnPointerEnter(e);
}
inline void Call(IPointerExit& h, PointerEvent& e) {
  h.OnPointerExit(e);
}
inline void Call(IPotentialDrag& h, PointerEvent& e) {
  h.OnInitializePotentialDrag(e);
}
inline void Call(IBeginDrag& h, PointerEvent& e) {
  h.OnBeginDrag(e);
}
inline void Call(IDrag& h, PointerEvent& e) {
  h.OnDrag(e);
}
inline void Call(IEndDrag& h, PointerEvent& e) {
  h.OnEndDrag(e);
}
inline void Call(IScroll& h, PointerEvent& e) {
  h.OnScroll(e);
}

template <class H>
bool Receives(const H& handler) {
  const auto* b = dynamic_cast<const Behaviour*>(&handler);
  if (b) return b->IsActiveAndEnabled();
  const auto* c = dynamic_cast<const Component*>(&handler);
  return c && c->IsAlive() && c->GetSceneObject().ActiveInHierarchy();
}
}  // namespace detail

// The handlers of kind H on the object that would get an event now.
template <class H>
std::vector<Ref<H>> Handlers(const SceneObject& object) {
  std::vector<Ref<H>> found;
  if (!object.IsAlive()) return found;
  for (Ref<H>& h : object.GetComponents<H>())
    if (h && detail::Receives(*h)) found.push_back(std::move(h));
  return found;
}

// Calls every handler of kind H on the object (in component order); true when there was one.
template <class H>
bool Execute(const SceneObject& object, PointerEvent& event) {
  const std::vector<Ref<H>> handlers = Handlers<H>(object);
  for (const Ref<H>& h : handlers) {
    if (H* p = h.Get()) GuardedCall([&] { detail::Call(*p, event); });
  }
  return !handlers.empty();
}
template <class H>
bool Execute(const Ref<SceneObject>& object, PointerEvent& event) {
  const SceneObject* o = object.Get();
  return o && Execute<H>(*o, event);
}

// The nearest object, the given one or an ancestor, with a handler of kind H; unset when none.
template <class H>
Ref<SceneObject> GetEventHandler(const Ref<SceneObject>& object) {
  for (Ref<SceneObject> o = object; o;) {
    if (!Handlers<H>(*o).empty()) return o;
    Ref<Transform> parent = o->GetTransform().Parent();
    o = parent ? Ref<SceneObject>(&parent->GetSceneObject()) : Ref<SceneObject>();
  }
  return {};
}

// Executes H on the nearest object that handles it; returns that object (unset when none).
template <class H>
Ref<SceneObject> ExecuteHierarchy(const Ref<SceneObject>& object, PointerEvent& event) {
  Ref<SceneObject> target = GetEventHandler<H>(object);
  if (target) Execute<H>(*target, event);
  return target;
}

}  // namespace engine::ui
