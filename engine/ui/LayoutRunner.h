#pragma once
// Runs layout controllers in the order of a layout pass: every horizontal step, then every
// vertical step, parents before children (by depth, then LayoutOrder, then the given order).
// Controllers on inactive or disabled behaviours are skipped.

#include <vector>

namespace engine::ui {

class ILayoutController;

class LayoutRunner {
 public:
  // Whether any controller's step was called.
  static bool Run(const std::vector<ILayoutController*>& controllers);
};

}  // namespace engine::ui
