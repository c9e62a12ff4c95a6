#pragma once
// The view of a red-dot node: shows the dot object while the count is above 0. A derived view
// may replace UpdateUI (to write the count into a text, say).

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Com::Qarn::AppBase {

class RedDotNodeUI {
 public:
  virtual ~RedDotNodeUI() = default;
  // Shows the dot object when count > 0, else hides it, switching only on change.
  virtual void UpdateUI(int count);

  engine::Ref<engine::SceneObject> RedDotObj;
};

}  // namespace Com::Qarn::AppBase
