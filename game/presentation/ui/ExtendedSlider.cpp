/*
 * Turns a slider's drag and press input into events, each carrying the value read at that moment.
 */
#include "game/presentation/ui/ExtendedSlider.h"

namespace Functions::SliderExtend {

void ExtendedSlider::OnBeginDrag(engine::ui::PointerEvent&) {
  DragStart.Invoke(Value());
}

void ExtendedSlider::OnEndDrag(engine::ui::PointerEvent&) {
  DragStop.Invoke(Value());
}

void ExtendedSlider::OnPointerDown(engine::ui::PointerEvent& eventData) {
  // The base goes first because its press may change the value; invoked before it, PointerDown
  // would carry the old one.
  engine::ui::Slider::OnPointerDown(eventData);
  PointerDown.Invoke(Value());
}

void ExtendedSlider::Describe(engine::TypeBuilder<ExtendedSlider>& t) {
  t.Base<engine::ui::Slider>();
  t.Field("DragStart", &ExtendedSlider::DragStart);
  t.Field("DragStop", &ExtendedSlider::DragStop);
  t.Field("PointerDown", &ExtendedSlider::PointerDown);
}

}  // namespace Functions::SliderExtend
