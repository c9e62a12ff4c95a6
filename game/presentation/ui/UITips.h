#pragma once
// The toast: shows the localised text of its term, rises from anchored y -200 to local y 80 in
// 0.8 s of game time, then closes itself.

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/ui/UITipsContext.h"
#include "game/shell/Dialog.h"

namespace Tolvex {

class UITips : public Com::Qarn::Dialogs::Dialog<UITipsContext> {
 public:
  static constexpr float kRiseSeconds = 0.8f;

  // The moving part of the tip.
  engine::Ref<engine::ui::RectTransform> rectRoot;
  // The label; its Localize shows the term.
  engine::Ref<engine::ui::Text> tipText;

  void Show() override;

  static void Describe(engine::TypeBuilder<UITips>& t);
};

}  // namespace Tolvex
