#pragma once
// A slider that also reports the start and end of a drag and each press, with its value.

#include "engine/core/TypeBuilder.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "engine/ui/IBeginDrag.h"
#include "engine/ui/IEndDrag.h"
#include "engine/ui/Slider.h"
#include "game/presentation/ui/ExtendedEvent.h"

namespace Functions::SliderExtend {

class ExtendedSlider : public engine::ui::Slider, public engine::ui::IBeginDrag, public engine::ui::IEndDrag {
 public:
  ExtendedEvent DragStart;
  ExtendedEvent DragStop;
  ExtendedEvent PointerDown;

  void OnBeginDrag(engine::ui::PointerEvent& eventData) override;
  void OnEndDrag(engine::ui::PointerEvent& eventData) override;
  // The slider's own press (which may move the value to the pointer), then PointerDown.
  void OnPointerDown(engine::ui::PointerEvent& eventData) override;

  static void Describe(engine::TypeBuilder<ExtendedSlider>& t);
};

}  // namespace Functions::SliderExtend
