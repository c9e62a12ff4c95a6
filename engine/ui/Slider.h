#pragma once
// Slider: a value between minValue and maxValue set by pressing or dragging along its area.
// A press away from the handle jumps the value to the pointer; a press on the handle keeps the
// offset to its centre. onValueChanged runs only when the value changes. The fill and handle
// rectangles follow the value through their anchors.

#include "engine/core/Ref.h"
#include "engine/core/SerializedEvent.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IDrag.h"
#include "engine/ui/IPotentialDrag.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider : public Selectable, public IDrag, public IPotentialDrag {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SerializedEvent<float> onValueChanged;

  float Value() const { return value_; }
  // Clamped to the range (rounded with wholeNumbers); a value that is not a number is ignored.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);
  // Moves the fill and handle to the value.
  void UpdateVisuals();

  void OnPointerDown(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnInitializePotentialDrag(PointerEvent& event) override;

  static void Describe(TypeBuilder<Slider>& t);

 protected:
  void OnEnabled() override;

 private:
  float ClampValue(float value) const;
  void Set(float value, bool notify);
  bool MayDrag(const PointerEvent& event) const;
  // The rectangle the value runs along: the handle's or the fill's parent, else the slider's.
  const RectTransform* ClickRect() const;
  void UpdateDrag(const PointerEvent& event);
  int AxisIndex() const;
  bool Reversed() const;

  float value_ = 0.0f;
  Vector2 offset_;
};

}  // namespace engine::ui
