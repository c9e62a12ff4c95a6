#pragma once

namespace engine::ui {

// Sizes an element asks for in a layout. A negative value means "no opinion". Among the
// elements of one object the highest priority with an opinion wins (equal priorities: the
// largest value); a negative priority is never consulted.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float MinWidth() const { return -1.0f; }
  virtual float PreferredWidth() const { return -1.0f; }
  virtual float FlexibleWidth() const { return -1.0f; }
  virtual float MinHeight() const { return -1.0f; }
  virtual float PreferredHeight() const { return -1.0f; }
  virtual float FlexibleHeight() const { return -1.0f; }
  virtual int LayoutPriority() const { return 0; }
};

}  // namespace engine::ui
