/*
 * Shows a short message that removes itself: Show sets the label's term, places rectRoot at its
 * start and lets the end of the rise call Close.
 */
#include "game/presentation/ui/UITips.h"

#include "engine/l10n/Localize.h"
#include "engine/log/Debug.h"
#include "engine/tween/TransformTweens.h"

namespace Tolvex {

void UITips::Show() {
  Com::Qarn::Dialogs::Dialog<UITipsContext>::Show();
  engine::ui::Text* label = tipText.Get();
  // Without a context, a label or a Localize the template's own text stays, and the tip still
  // rises and closes.
  if (dialogContext && label != nullptr) {
    if (engine::Ref<engine::l10n::Localize> localize = label->GetComponent<engine::l10n::Localize>()) {
      localize->SetTerm(dialogContext->tipContext);
    }
  }
  engine::ui::RectTransform* root = rectRoot.Get();
  // The end of the tween is what closes the tip, so with nothing to move it has to close here or
  // it would stay up.
  if (root == nullptr) {
    engine::Debug::LogError("UITips: the template has no rectRoot; the tip closes at once");
    Close();
    return;
  }
  // The start is measured from the anchors and the target in the parent's local space, so the
  // distance travelled is 280 only where the two origins coincide.
  root->SetAnchoredPosition({0.0f, -200.0f});
  engine::tween::MoveLocalY(*root, 80.0f, kRiseSeconds).LinkTo(*this).OnComplete([this] { Close(); });
}

void UITips::Describe(engine::TypeBuilder<UITips>& t) {
  t.Base<Com::Qarn::Dialogs::Dialog<UITipsContext>>();
  t.Field("rectRoot", &UITips::rectRoot);
  t.Field("tipText", &UITips::tipText);
}

}  // namespace Tolvex
