#pragma once
// The UI state of one engine: live canvases, layout controllers, scroll views and event systems,
// the pointer source, and the two frame steps (layout passes in steps 6 and 12, pointer
// dispatch in step 6).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/log/CurrentOf.h"
#include "engine/ui/LayoutWatch.h"
#include "engine/ui/PointerSample.h"

namespace engine::ui {

class Canvas;
class EventSystem;
class ILayoutController;
class ScrollRect;

class UiSystem : public CurrentOf<UiSystem> {
 public:
  // Fills the list with this frame's pointers (called once per frame, in step 6).
  using PointerSource = std::function<void(std::vector<PointerSample>& out)>;

  // Installs the UI transform factory of scene objects (a RectTransform for each UI object).
  UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(const Canvas& canvas);
  // Enabled canvases, in the order they were enabled.
  std::vector<Canvas*> Canvases() const;
  // The same without a copy (entries of canvases destroyed since may test false).
  const std::vector<Ref<Canvas>>& CanvasList() const { return canvases_; }

  void AddLayoutController(ILayoutController& controller);
  void RemoveLayoutController(const ILayoutController& controller);
  void AddScrollRect(ScrollRect& scroll);
  void RemoveScrollRect(const ScrollRect& scroll);

  void AddEventSystem(EventSystem& system);
  void RemoveEventSystem(const EventSystem& system);
  // The first enabled event system still enabled; null when there is none.
  EventSystem* CurrentEventSystem() const;

  void SetPointerSource(PointerSource source) { source_ = std::move(source); }
  bool HasPointerSource() const { return static_cast<bool>(source_); }
  // The pointers of this frame's dispatch.
  const std::vector<PointerSample>& FramePointers() const { return framePointers_; }

  // Frame steps. A layout pass runs the controllers and clamps the scroll views unless nothing
  // it reads changed since the last pass, which itself changed nothing (see LayoutWatch).
  void LayoutPass();
  // Passes that ran the controllers (for tests and benchmarks).
  std::int64_t LayoutPassesRun() const { return passesRun_; }
  void DispatchPointers();

 private:
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<ILayoutController>> controllers_;
  std::vector<Ref<ScrollRect>> scrollRects_;
  std::vector<Ref<EventSystem>> eventSystems_;
  PointerSource source_;
  std::vector<PointerSample> framePointers_;

  // Compares the canvases' polled data; a change shows in the UI placement count. Whether any
  // canvas's data had changed.
  bool PollCanvases() const;
  bool LayoutIsSettled();

  LayoutWatch watch_;
  std::string fingerprint_;
  std::string lastFingerprint_;
  std::uint64_t seenPlacements_ = ~std::uint64_t{0};
  bool settled_ = false;
  // The last LayoutIsSettled() poll found a canvas changed.
  bool pollChanged_ = false;
  std::int64_t passesRun_ = 0;
  std::vector<ILayoutController*> passControllers_;
  std::vector<Ref<ScrollRect>> passScrolls_;
};

}  // namespace engine::ui
