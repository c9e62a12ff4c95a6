/*
 * Keeps a card's picture, level text and arrow in step with the values last given to it, and hands
 * button events to two stored callbacks with the id current at that moment. Init stores the
 * callbacks, fills the card through RefreshData and subscribes to the button; RefreshData can run
 * again later without touching the subscriptions. ArrowJumpTween and KillJumpTween treat the
 * arrow's visibility and its tween as a pair and share the remembered rest height. UnInit ends the
 * tween and the subscriptions before the scene object is destroyed.
 */
#include "game/barracks/UIUnitCard.h"

#include "engine/log/Format.h"
#include "game/presentation/effects/TweenUtils.h"
#include "game/shell/AssetUtils.h"

void UIUnitCard::Init(int id, int kind, int lv, std::function<void(int)> clickAction, std::string name,
                      std::function<void(int)> pointDownAction) {
  onClickAction = std::move(clickAction);
  onPointDownAction = std::move(pointDownAction);
  RefreshData(id, kind, lv, std::move(name));
  if (AnimatedButton* button = unitCardBtn.Get()) {
    button->onClick().Add({this, &UIUnitCard::OnClickUnitCardBtn});
    button->OnPointDown.Add({this, &UIUnitCard::OnPointDownUnitCardBtn});
  }
}

void UIUnitCard::RefreshData(int id, int kind, int lv, std::string name) {
  uniqueId = id;
  baseId = kind;
  unitLv = lv;
  unitName = std::move(name);
  // Kind and level are packed into one key: kind 12 at level 3 gives 1203 and the sprite name
  // "NormalUnitIcon_1203".
  if (engine::ui::Image* image = unitImg.Get())
    image->sprite = AssetUtils::LoadSprite(engine::Format(IconAddress, baseId * 100 + unitLv));
  if (engine::ui::Text* level = leveText.Get()) level->text = engine::Format("{0}", unitLv);
}

void UIUnitCard::OnClickUnitCardBtn() {
  // Calling an empty std::function throws, so a card without a click callback ignores the tap.
  if (onClickAction) onClickAction(uniqueId);
}

void UIUnitCard::OnPointDownUnitCardBtn() {
  if (onPointDownAction) onPointDownAction(uniqueId);
}

void UIUnitCard::IsGrayImg(bool flag) {
  if (engine::ui::Image* image = unitImg.Get()) image->material = flag ? grayMaterial : engine::Ref<engine::Material>();
}

void UIUnitCard::ChangeSelectState(bool isActive) {
  // selectState starts false, so a first call with false leaves the board as it was set up.
  if (isActive == selectState) return;
  selectState = isActive;
  if (engine::SceneObject* board = selectBoard.Get()) board->SetActive(isActive);
}

bool UIUnitCard::ArrowShows() const {
  const engine::ui::RectTransform* arrow = upgradesArrowImgTran.Get();
  return arrow && arrow->GetSceneObject().ActiveSelf();
}

void UIUnitCard::ArrowJumpTween() {
  engine::ui::RectTransform* arrow = upgradesArrowImgTran.Get();
  // Refusing while the arrow shows also protects arrowRestY_: a second start in mid-bob would
  // record a passing height as the rest height.
  if (!arrow || unitLv > ArrowMaxLv || ArrowShows()) return;
  arrow->GetSceneObject().SetActive(true);
  arrowRestY_ = arrow->AnchoredPosition().y;
  // From a rest height of 20 the tween heads for 25. The handle is kept because KillJumpTween
  // needs it to stop the bob.
  imageJumpEffect = TweenUtils::ImageJumpEffect(*arrow, arrowRestY_ + ArrowJumpHeight, ArrowJumpDuration, -1,
                                                engine::tween::LoopType::Yoyo, {});
}

void UIUnitCard::KillJumpTween() {
  // One of the two is enough to go on: an arrow shown without a tween still gets hidden, and a
  // tween whose arrow is gone still gets killed.
  if (!ArrowShows() && !imageJumpEffect) return;
  engine::ui::RectTransform* arrow = upgradesArrowImgTran.Get();
  if (imageJumpEffect) {
    TweenUtils::KillTween(*imageJumpEffect);
    // Killed mid-bob: back to where the bob started, so the next one starts from rest.
    if (arrow) arrow->SetAnchoredPosition({arrow->AnchoredPosition().x, arrowRestY_});
  }
  if (arrow) arrow->GetSceneObject().SetActive(false);
  imageJumpEffect.reset();
}

void UIUnitCard::UnInit() {
  KillJumpTween();
  if (AnimatedButton* button = unitCardBtn.Get()) {
    button->onClick().Clear();
    button->OnPointDown.Remove({this, &UIUnitCard::OnPointDownUnitCardBtn});
  }
  engine::Destroy(GetSceneObject());
}

void UIUnitCard::Describe(engine::TypeBuilder<UIUnitCard>& t) {
  t.Base<engine::Behaviour>();
  t.Field("upgradeEffect", &UIUnitCard::upgradeEffect);
  t.Field("unitCardBtn", &UIUnitCard::unitCardBtn);
  t.Field("grayMaterial", &UIUnitCard::grayMaterial);
  t.Field("unitImg", &UIUnitCard::unitImg);
  t.Field("upgradesArrowImgTran", &UIUnitCard::upgradesArrowImgTran);
  t.Field("leveText", &UIUnitCard::leveText);
  t.Field("selectBoard", &UIUnitCard::selectBoard);
  t.Field("uniqueId", &UIUnitCard::uniqueId);
  t.Field("baseId", &UIUnitCard::baseId);
  t.Field("unitLv", &UIUnitCard::unitLv);
  t.Field("unitName", &UIUnitCard::unitName);
  t.Field("itemObj", &UIUnitCard::itemObj);
  t.Field("selectState", &UIUnitCard::selectState);
}
