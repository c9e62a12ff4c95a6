#pragma once
// The view of a red-dot node: shows the dot object while the count is above 0 and writes the
// count into its texts (plain and rich). A derived view may replace UpdateUI.

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Com::Qarn::AppBase {

class RedDotNodeUI {
 public:
  virtual ~RedDotNodeUI() = default;
  // Shows the dot object when count > 0, else hides it, switching only on change; each text (when
  // there is one) becomes the count in decimal.
  virtual void UpdateUI(int count);

  engine::Ref<engine::SceneObject> RedDotObj;
  engine::Ref<engine::ui::Text> RedDotNumText;
  engine::Ref<engine::ui::RichText> RedDotNumTextPro;
};

}  // namespace Com::Qarn::AppBase
