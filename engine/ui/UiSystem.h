#pragma once
// The UI state of one engine: live canvases, layout controllers, scroll views and event systems,
// the pointer source, and the two frame steps (layout passes in steps 6 and 12, pointer
// dispatch in step 6).

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/log/CurrentOf.h"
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

  // Frame steps.
  void LayoutPass();
  void DispatchPointers();

 private:
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<ILayoutController>> controllers_;
  std::vector<Ref<ScrollRect>> scrollRects_;
  std::vector<Ref<EventSystem>> eventSystems_;
  PointerSource source_;
  std::vector<PointerSample> framePointers_;
};

}  // namespace engine::ui
