/*
 * Keeps the lists of live UI objects and runs the two frame steps over them. Entries are
 * references that test false once their object is gone, so readers skip dead ones and Prune drops
 * them. A layout pass first polls the canvases and takes a fingerprint of what the controllers and
 * scroll views read; if that matches the last quiet pass, nothing runs. Otherwise the controllers
 * run, then the scroll views are clamped, and the state is compared again to decide whether the
 * next pass may be skipped. Pointer dispatch fills the frame's list from the source and hands it
 * to the first enabled event system.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GuardedCall.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/LayoutRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

namespace {
// An item already listed keeps its place, so adding it again does not change the order that
// CurrentEventSystem and Canvases follow.
template <class T, class U>
void AddOnce(std::vector<Ref<T>>& list, U& item) {
  Ref<T> ref(&item);
  for (const Ref<T>& r : list)
    if (r == ref) return;
  list.push_back(std::move(ref));
}

// Also drops entries whose object is gone, so a removal tidies the list even when the item is not
// in it.
template <class T, class U>
void RemoveItem(std::vector<Ref<T>>& list, const U& item) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Ref<T>& r) { return !r || r.Get() == static_cast<const T*>(&item); }),
             list.end());
}

template <class T>
void Prune(std::vector<Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}
}  // namespace

UiSystem::UiSystem() {
  // The lambda captures nothing, so the factory does not depend on this UiSystem staying alive.
  SceneObject::SetUiTransformFactory([]() -> std::unique_ptr<Transform> { return std::make_unique<RectTransform>(); });
}

void UiSystem::AddCanvas(Canvas& canvas) {
  AddOnce(canvases_, canvas);
}
void UiSystem::RemoveCanvas(const Canvas& canvas) {
  RemoveItem(canvases_, canvas);
}

std::vector<Canvas*> UiSystem::Canvases() const {
  std::vector<Canvas*> live;
  for (const Ref<Canvas>& c : canvases_)
    if (Canvas* p = c.Get()) live.push_back(p);
  return live;
}

void UiSystem::AddLayoutController(ILayoutController& controller) {
  AddOnce(controllers_, controller);
}
void UiSystem::RemoveLayoutController(const ILayoutController& controller) {
  RemoveItem(controllers_, controller);
}
void UiSystem::AddScrollRect(ScrollRect& scroll) {
  AddOnce(scrollRects_, scroll);
}
void UiSystem::RemoveScrollRect(const ScrollRect& scroll) {
  RemoveItem(scrollRects_, scroll);
}
void UiSystem::AddEventSystem(EventSystem& system) {
  AddOnce(eventSystems_, system);
}
void UiSystem::RemoveEventSystem(const EventSystem& system) {
  RemoveItem(eventSystems_, system);
}

EventSystem* UiSystem::CurrentEventSystem() const {
  for (const Ref<EventSystem>& s : eventSystems_)
    if (EventSystem* p = s.Get(); p && p->IsActiveAndEnabled()) return p;
  return nullptr;
}

// Goes through every canvas even after a change is found: |= evaluates its right side each time,
// where || would stop polling the rest.
bool UiSystem::PollCanvases() const {
  // Only the comparison: a placement dropped since is computed (with what it reads then) by
  // whoever reads it next.
  bool changed = false;
  for (const Ref<Canvas>& c : canvases_) {
    const Canvas* canvas = c.Get();
    if (!canvas) continue;
    const Transform& t = canvas->GetTransform();
    // The exact type is required, which makes the static_cast below valid; any other transform is
    // left out of the poll.
    if (typeid(t) != typeid(RectTransform)) continue;
    const auto& rect = static_cast<const RectTransform&>(t);
    // Most canvases are world ones (HP bars): their two inputs are compared here.
    if (!rect.WorldCanvasInputsKept(*canvas, canvas->Enabled(), canvas->renderMode))
      changed |= rect.PollCanvas(*canvas);
  }
  return changed;
}

// The poll comes first because it can raise the placement version compared at the end. An unknown
// controller keeps the layout from ever counting as settled.
bool UiSystem::LayoutIsSettled() {
  pollChanged_ = PollCanvases();
  if (!watch_.IsCurrent()) {
    Prune(controllers_);
    Prune(scrollRects_);
    watch_.Rebuild(controllers_, scrollRects_);
    settled_ = false;
  }
  watch_.Fingerprint(fingerprint_);
  return settled_ && !watch_.HasUnknownController() && seenPlacements_ == Transform::UiPlacementVersion() &&
         fingerprint_ == lastFingerprint_;
}

// Example: the first pass moves a child, so settled_ stays false; the second runs and changes
// nothing, so settled_ turns true; the third returns at once until a version or the fingerprint
// differs.
void UiSystem::LayoutPass() {
  if (LayoutIsSettled()) return;
  ++passesRun_;
  // Read after the poll in LayoutIsSettled, so only movement during this pass counts against
  // settling.
  const std::uint64_t before = Transform::UiPlacementVersion();
  Prune(controllers_);
  Prune(scrollRects_);
  passControllers_.clear();
  for (const Ref<ILayoutController>& c : controllers_) passControllers_.push_back(c.Get());
  bool ran = LayoutRunner::Run(passControllers_);
  // Iterates over a copy, since ClampContent may run callbacks that add or remove scroll views and
  // would invalidate iterators of scrollRects_.
  passScrolls_ = scrollRects_;
  for (const Ref<ScrollRect>& s : passScrolls_) {
    if (ScrollRect* p = s.Get(); p && p->IsActiveAndEnabled() && !p->IsDragging()) {
      ran = true;
      GuardedCall([p] { p->ClampContent(); });
    }
  }
  passScrolls_.clear();
  // A pass that moved anything (or whose callbacks changed watched settings) is followed by
  // another; one that changed nothing settles the layout until the next change. With no
  // callback run and nothing found by the poll just made, a second poll would find nothing.
  if (ran || pollChanged_) PollCanvases();
  // Now lastFingerprint_ holds the state from before the pass, and fingerprint_ is refilled with
  // the state after it.
  lastFingerprint_.swap(fingerprint_);
  if (watch_.IsCurrent()) {
    watch_.Fingerprint(fingerprint_);
  } else {
    fingerprint_.clear();
  }
  settled_ = watch_.IsCurrent() && before == Transform::UiPlacementVersion() && fingerprint_ == lastFingerprint_;
  // The state after the pass becomes the one the next LayoutIsSettled compares with.
  lastFingerprint_.swap(fingerprint_);
  seenPlacements_ = Transform::UiPlacementVersion();
}

// Without a source the event system still gets an empty list, so Process runs each time.
void UiSystem::DispatchPointers() {
  framePointers_.clear();
  if (source_) GuardedCall([this] { source_(framePointers_); });
  Prune(eventSystems_);
  if (EventSystem* system = CurrentEventSystem()) system->Process(framePointers_);
}

}  // namespace engine::ui
