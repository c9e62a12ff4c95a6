/*
 * Fills and runs one list row for a task or condition. Init stores the caller's callback and id,
 * sets the texts and reward icon, draws the progress and finally wires the button; a click then
 * passes the stored id to the callback. UnInit undoes the wiring and destroys the scene object, so
 * it ends the row's life. Widget references are tested before use, so a row may lack some of them.
 */
#include "game/tasks/UIConditionItemView.h"

#include "engine/log/Format.h"
#include "game/config/ConstGoodsID.h"
#include "game/config/ConstUtils.h"
#include "game/shell/AssetUtils.h"

void UIConditionItemView::Init(int id, int status, const std::string& name, int rewardsIcon, int rewardsNum,
                               float progress, float taskTotal, std::function<void(int)> onClick) {
  action = std::move(onClick);
  uniqueID = id;
  if (conditionNameText) conditionNameText->text = name;
  if (rewardsNumText) rewardsNumText->text = engine::Format("{0}", rewardsNum);
  // Only the stamina id selects the body icon; other reward ids request a sprite with an empty
  // name.
  if (rewardsImg)
    rewardsImg->sprite = AssetUtils::LoadSprite(rewardsIcon == ConstGoodsID::Stamina ? BodyIconSprite : "");
  // Both conditions must hold: with status 3, progress 5 of 5 gives 1 and disables the button,
  // while 4 of 5 gives 0.8 and leaves it active.
  if (status == 3 && progress / taskTotal >= 1.f) DisableBtn();
  RefreshStatue(ConstUtils::GetStatusStr(status));
  RefreshProgress(progress, taskTotal);
  if (btn) btn->onClick().Add({this, &UIConditionItemView::OnClickBtn});
}

void UIConditionItemView::DisableBtn() {
  if (finishImg) finishImg->GetSceneObject().SetActive(true);
  if (btn) btn->SetInteractable(false);
}

void UIConditionItemView::RefreshStatue(const std::string& status) {
  if (conditionStatusText) conditionStatusText->text = status;
}

void UIConditionItemView::RefreshProgress(float currentValue, float totalValue) {
  // The bar takes a fraction, so 3 of 4 fills it to 0.75, while the text shows both numbers.
  if (progressImg) progressImg->SetFillAmount(currentValue / totalValue);
  if (progressText) progressText->text = engine::Format("{0}/{1}", currentValue, totalValue);
}

void UIConditionItemView::UnInit() {
  // The same object and method pair as in Init identifies the handler, and it is removed before
  // the object is destroyed.
  if (btn) btn->onClick().Remove({this, &UIConditionItemView::OnClickBtn});
  engine::Destroy(GetSceneObject());
}

void UIConditionItemView::OnClickBtn() {
  // Calling an empty std::function throws, so a row without a callback ignores the click.
  if (action) action(uniqueID);
}

// The callback is not among the registered fields; Init supplies it.
void UIConditionItemView::Describe(engine::TypeBuilder<UIConditionItemView>& t) {
  t.Base<engine::Behaviour>();
  t.Field("uniqueID", &UIConditionItemView::uniqueID);
  t.Field("conditionStatusText", &UIConditionItemView::conditionStatusText);
  t.Field("conditionNameText", &UIConditionItemView::conditionNameText);
  t.Field("btn", &UIConditionItemView::btn);
  t.Field("rewardsImg", &UIConditionItemView::rewardsImg);
  t.Field("rewardsNumText", &UIConditionItemView::rewardsNumText);
  t.Field("progressImg", &UIConditionItemView::progressImg);
  t.Field("finishImg", &UIConditionItemView::finishImg);
  t.Field("progressText", &UIConditionItemView::progressText);
}
