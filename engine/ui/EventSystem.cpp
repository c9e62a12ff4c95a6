/*
 * Turns one frame of pointer samples into calls on UI handlers. Process runs each sample through
 * ProcessSample, which raycasts and then hovers, presses, moves, releases and scrolls in that
 * order; a second pass settles pointers that sent no sample. The state of a gesture lives in
 * pointers_, keyed by id and button, so Press decides the targets that Move and Release use in
 * later frames. Handlers may disable the system while it dispatches, which is why clearing the map
 * can be postponed.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/Execute.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {
// Climbs from the hit through its parents. An object whose selectables are all inactive or
// disabled does not stop the climb, so an enabled one further up can still be found.
Ref<SceneObject> NearestSelectable(const Ref<SceneObject>& hit) {
  for (Ref<SceneObject> o = hit; o;) {
    for (const Ref<Selectable>& s : o->GetComponents<Selectable>())
      if (s->IsActiveAndEnabled()) return o;
    Ref<Transform> parent = o->GetTransform().Parent();
    o = parent ? Ref<SceneObject>(&parent->GetSceneObject()) : Ref<SceneObject>();
  }
  return {};
}
}  // namespace

Ref<EventSystem> EventSystem::Current() {
  UiSystem* ui = UiSystem::Current();
  EventSystem* system = ui ? ui->CurrentEventSystem() : nullptr;
  return system ? Ref<EventSystem>(system) : Ref<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screen) const {
  return Raycaster::RaycastAll(screen);
}

// Appends to results; entries already there are kept.
void EventSystem::RaycastAll(const PointerEvent& event, std::vector<RaycastResult>& results) const {
  std::vector<RaycastResult> hits = Raycaster::RaycastAll(event.position);
  results.insert(results.end(), std::make_move_iterator(hits.begin()), std::make_move_iterator(hits.end()));
}

// One id can have an entry per button; a single one seen over UI is enough.
bool EventSystem::IsPointerOverUI(int pointerId) const {
  for (const auto& [key, state] : pointers_)
    if (key.first == pointerId && state.seen && state.overUi) return true;
  return false;
}

// The result points into pointers_, so it must not be kept across frames: Process erases entries
// and disabling the system clears them.
const PointerEvent* EventSystem::PointerData(int pointerId, PointerButton button) const {
  auto it = pointers_.find({pointerId, static_cast<int>(button)});
  if (it == pointers_.end() || !it->second.seen) return nullptr;
  return &it->second.event;
}

void EventSystem::Process(const std::vector<PointerSample>& samples) {
  // A handler that calls Process during dispatch gets no effect, so the map is not changed under
  // the running loops.
  if (processing_ || !IsActiveAndEnabled()) return;
  processing_ = true;
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    // A finished touch was kept one extra frame for queries. Dropping it before the samples are
    // read gives a new touch with the same id a fresh state, with zero delta at first.
    if (it->second.gone) {
      it = pointers_.erase(it);
      continue;
    }
    it->second.seen = false;
    it->second.ended = false;
    ++it;
  }
  for (const PointerSample& sample : samples) {
    // Once a handler has disabled the system, the remaining samples are dropped, and the pass
    // below is skipped too.
    if (clearPending_) break;
    PointerState& state = pointers_[Key{sample.id, static_cast<int>(sample.button)}];
    ProcessSample(state, sample);
    state.seen = true;
  }
  // Pointers gone without a release: a touch is released where it was; the mouse leaves. A
  // finished touch leaves too; its next press starts afresh.
  for (auto it = pointers_.begin(); it != pointers_.end() && !clearPending_;) {
    PointerState& state = it->second;
    const bool touch = it->first.first >= 0;
    if (!state.seen && state.down) {
      // No new position is known, so the release reports no movement. The last hovered object
      // stands in for the hit, so a left press can still click; other buttons never set hovered
      // and get PointerUp without a click.
      state.event.delta = {};
      Release(state, state.hovered);
    }
    if (!state.seen) {
      Leave(state);
      it = pointers_.erase(it);
      continue;
    }
    if (touch && state.ended) {
      Leave(state);
      state.gone = true;  // still readable this frame (IsPointerOverUI)
    }
    ++it;
  }
  processing_ = false;
  // The clear asked for by OnDisabled happens here, when no reference into the map is in use any
  // more.
  if (clearPending_) {
    pointers_.clear();
    clearPending_ = false;
  }
}

void EventSystem::ProcessSample(PointerState& state, const PointerSample& sample) {
  PointerEvent& e = state.event;
  e.pointerId = sample.id;
  e.button = sample.button;
  // The first sample has no earlier position to subtract, so its delta is zero.
  e.delta = state.started ? sample.position - e.position : Vector2{};
  e.position = sample.position;
  e.scrollDelta = sample.scroll;
  state.started = true;

  hits_.clear();
  Raycaster::RaycastAll(sample.position, hits_);
  e.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  state.overUi = !hits_.empty();
  hits_.clear();
  // A copy, so handlers that change the event do not redirect the later steps of this sample.
  const Ref<SceneObject> hit = e.pointerCurrentRaycast.gameObject;

  // Hovering and the wheel belong to the pointer itself: the left-button sample carries them.
  const bool primary = sample.button == PointerButton::Left;
  if (primary) Hover(state, hit);
  // A sample both pressed and released runs Press and Release in one call, so a tap within a frame
  // still clicks. Move is left out on the press sample and comes before Release, so the last
  // movement reaches the drag handler before EndDrag.
  if (sample.pressed && !state.down) Press(state, hit);
  if (state.down && !sample.pressed) Move(state);
  // A button no longer held counts as released even when the release itself was not reported.
  if (state.down && (sample.released || !sample.held)) Release(state, hit);
  if (primary && (sample.scroll.x != 0.0f || sample.scroll.y != 0.0f)) ExecuteHierarchy<IScroll>(hit, e);
}

void EventSystem::Hover(PointerState& state, const Ref<SceneObject>& hit) {
  if (hit == state.hovered && hit.IsAlive() == state.hovered.IsAlive()) return;
  PointerEvent& e = state.event;
  // All four targets are found before any handler runs, so an Exit handler that changes the
  // hierarchy cannot alter who gets Enter. The new hover is stored first too, so Exit already sees
  // it in pointerEnter.
  const Ref<SceneObject> oldExit = GetEventHandler<IPointerExit>(state.hovered);
  const Ref<SceneObject> newExit = GetEventHandler<IPointerExit>(hit);
  const Ref<SceneObject> oldEnter = GetEventHandler<IPointerEnter>(state.hovered);
  const Ref<SceneObject> newEnter = GetEventHandler<IPointerEnter>(hit);
  state.hovered = hit;
  e.pointerEnter = hit;
  if (oldExit && !(oldExit == newExit)) Execute<IPointerExit>(oldExit, e);
  if (newEnter && !(newEnter == oldEnter)) Execute<IPointerEnter>(newEnter, e);
}

void EventSystem::Press(PointerState& state, const Ref<SceneObject>& hit) {
  PointerEvent& e = state.event;
  state.down = true;
  e.delta = {};
  e.pressPosition = e.position;
  e.pointerPressRaycast = e.pointerCurrentRaycast;
  // The flags are reset before handlers run, so what a handler changes in them holds for this
  // gesture.
  e.eligibleForClick = true;
  e.dragging = false;
  e.useDragThreshold = true;

  // Selection comes before PointerDown, so a down handler can still select something else.
  if (Ref<SceneObject> selectable = NearestSelectable(hit)) SetSelected(selectable);

  Ref<SceneObject> press = ExecuteHierarchy<IPointerDown>(hit, e);
  // Lets an object that only handles clicks take the press. If a child handles down and only its
  // parent handles click, the child takes the press and Release sends no click.
  if (!press) press = GetEventHandler<IPointerClick>(hit);
  e.pointerPress = press;
  e.pointerDrag = GetEventHandler<IDrag>(hit);
  if (e.pointerDrag) Execute<IPotentialDrag>(e.pointerDrag, e);
}

void EventSystem::Move(PointerState& state) {
  PointerEvent& e = state.event;
  if (!e.pointerDrag || (e.delta.x == 0.0f && e.delta.y == 0.0f)) return;
  if (!e.dragging) {
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Squared lengths avoid a root, and the limit itself is not enough: with 10, a move of (6, 8)
    // gives 100 and waits, (6, 9) gives 117 and drags.
    const bool far = (e.position - e.pressPosition).SqrMagnitude() > threshold * threshold;
    if (e.useDragThreshold && !far) return;
    Execute<IBeginDrag>(e.pointerDrag, e);
    // Set after the call, so BeginDrag handlers still see dragging as false. The same frame goes
    // on to send the first Drag.
    e.dragging = true;
    if (e.pointerPress && !(e.pointerPress == e.pointerDrag)) {
      Execute<IPointerUp>(e.pointerPress, e);
      e.eligibleForClick = false;
      // Emptied so that Release does not send a second PointerUp.
      e.pointerPress = {};
    }
  }
  Execute<IDrag>(e.pointerDrag, e);
}

void EventSystem::Release(PointerState& state, const Ref<SceneObject>& hit) {
  PointerEvent& e = state.event;
  state.down = false;
  state.ended = true;
  const Ref<SceneObject> press = e.pointerPress;
  if (press) Execute<IPointerUp>(press, e);
  // Looked up after PointerUp, so a handler disabled by that call no longer gets the click.
  const Ref<SceneObject> clickHandler = GetEventHandler<IPointerClick>(hit);
  if (press && e.eligibleForClick && clickHandler == press) Execute<IPointerClick>(press, e);
  if (e.dragging && e.pointerDrag) Execute<IEndDrag>(e.pointerDrag, e);
  e.eligibleForClick = false;
  e.dragging = false;
  e.pointerPress = {};
  e.pointerDrag = {};
}

// Exit goes out only if something is hovered, which Hover sets for the left button alone.
void EventSystem::Leave(PointerState& state) {
  PointerEvent& e = state.event;
  if (const Ref<SceneObject> exit = GetEventHandler<IPointerExit>(state.hovered)) Execute<IPointerExit>(exit, e);
  state.hovered = {};
  e.pointerEnter = {};
}

void EventSystem::OnEnabled() {
  if (UiSystem* ui = UiSystem::Current()) ui->AddEventSystem(*this);
}

void EventSystem::OnDisabled() {
  if (processing_) {
    // Process still holds references into the map, so it does the clearing itself when it ends.
    clearPending_ = true;
  } else {
    pointers_.clear();
  }
  if (UiSystem* ui = UiSystem::Current()) ui->RemoveEventSystem(*this);
}

void EventSystem::Describe(TypeBuilder<EventSystem>& t) {
  t.Base<Behaviour>();
  t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

}  // namespace engine::ui
