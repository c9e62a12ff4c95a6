#pragma once

namespace engine::ui {

// Something that sizes or places rectangles in the layout passes: first every controller's
// horizontal step (parents before children), then every vertical step.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  // Lower runs first among controllers at the same depth (controllers of their own rectangle
  // before those of their children).
  virtual int LayoutOrder() const { return 0; }
};

}  // namespace engine::ui
