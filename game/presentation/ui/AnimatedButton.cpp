/*
 * Handles pointer input for a button, with press visuals, click, long click and dragging. Pointer
 * down starts the visuals and the hold timer, Update fires long clicks from that timer, and
 * pointer up plays the release. The click handler then decides whether a real click happened: it
 * drops the click that ends a long click, drags, and clicks during the short block that the
 * buttons share. Drag and scroll events are also passed to ancestors, so a scrolling parent can
 * react when the gesture begins on the button.
 */
#include "game/presentation/ui/AnimatedButton.h"

#include <vector>

#include "baselib/kits/AppKit.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Lifecycle.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenApi.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Execute.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/ui/TweenExt.h"

bool AnimatedButton::blockInput = false;

namespace {

// Each test engine starts unblocked.
const bool kResetHooked = engine::Lifecycle::OnReset([] { AnimatedButton::blockInput = false; });

constexpr float kPressSeconds = 1.0f / 15.0f;
constexpr float kReleaseBackSeconds = 2.0f / 15.0f;

// One overload per handler interface lets PassToAncestors reach the matching method at compile
// time from its template argument.
void Send(engine::ui::IPotentialDrag& h, engine::ui::PointerEvent& e) {
  h.OnInitializePotentialDrag(e);
}
void Send(engine::ui::IBeginDrag& h, engine::ui::PointerEvent& e) {
  h.OnBeginDrag(e);
}
void Send(engine::ui::IDrag& h, engine::ui::PointerEvent& e) {
  h.OnDrag(e);
}
void Send(engine::ui::IEndDrag& h, engine::ui::PointerEvent& e) {
  h.OnEndDrag(e);
}
void Send(engine::ui::IScroll& h, engine::ui::PointerEvent& e) {
  h.OnScroll(e);
}

engine::Color WithAlpha(engine::Color c, float alpha) {
  c.a = alpha;
  return c;
}

}  // namespace

AnimatedButton::AnimatedButton() {
  (void)kResetHooked;
}

void AnimatedButton::SetInteractable(bool value) {
  interactable = value;
  ResetBtnView();
}

engine::Ref<engine::ui::Image> AnimatedButton::BtnImage() {
  FindImage();
  return btnImage;
}

bool AnimatedButton::isShowLoadingMask() const {
  return loadingMask && loadingMask->ActiveSelf();
}

engine::Vector2 AnimatedButton::size() {
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&GetTransform())) return rect->Size();
  return {};
}

engine::Transform& AnimatedButton::AnimatedTransform() const {
  if (engine::Transform* t = imgTransform.Get()) return *t;
  return GetTransform();
}

// An image already assigned is kept, otherwise one on this object is taken; scaling then acts on
// that image's transform, which may belong to another object.
void AnimatedButton::FindImage() {
  if (!btnImage) btnImage = GetComponent<engine::ui::Image>();
  if (btnImage) imgTransform = engine::Ref<engine::Transform>(&btnImage->GetTransform());
}

void AnimatedButton::Wake() {
  FindImage();
  if (engine::ui::Image* image = btnImage.Get()) {
    normalSprite_ = image->sprite;
    // The image's own alpha replaces that of the three tints, so a change of state does not change
    // its transparency.
    const float alpha = image->color.a;
    normalColor = WithAlpha(normalColor, alpha);
    pressColor = WithAlpha(pressColor, alpha);
    disableColor = WithAlpha(disableColor, alpha);
  }
  // Read after FindImage, since that decides which transform is scaled; the press and release
  // scales are worked out from this value.
  originScale = AnimatedTransform().LocalScale();
}

void AnimatedButton::OnEnabled() {
  ResetBtnView();
}

// Ends a press cut short by disabling, so a hold does not go on when the button is enabled again;
// OnEnabled then restores the look.
void AnimatedButton::OnDisabled() {
  TweenExt::SafeKill(btnSequence);
  btnSequence = {};
  isLongClick = false;
  isButtonDown = false;
  longClickTime = 0.0f;
}

void AnimatedButton::ResetBtnView() {
  if (clickAnim) AnimatedTransform().SetLocalScale(originScale);
  engine::ui::Image* image = btnImage.Get();
  if (image == nullptr) return;
  if (spriteSwap && normalSprite_ && disableSprite) image->sprite = interactable ? normalSprite_ : disableSprite;
  if (colorTint) image->color = interactable ? normalColor : disableColor;
}

void AnimatedButton::ShowLoadingMask() {
  if (clickLoading && loadingMask) Com::Qarn::AppBase::AppKit::SetActiveVirtual(loadingMask, true);
}

void AnimatedButton::CloseLoadingMask() {
  if (clickLoading && loadingMask) Com::Qarn::AppBase::AppKit::SetActiveVirtual(loadingMask, false);
}

void AnimatedButton::ChangeSprite(bool isPressed) {
  engine::ui::Image* image = btnImage.Get();
  if (!spriteSwap || !interactable || image == nullptr || !clickSprite) return;
  image->sprite = isPressed ? clickSprite : normalSprite_;
}

void AnimatedButton::ChangeColor(bool isPressed) {
  engine::ui::Image* image = btnImage.Get();
  if (!colorTint || !interactable || image == nullptr) return;
  image->color = isPressed ? pressColor : normalColor;
}

void AnimatedButton::PlayScale(bool isPressed) {
  if (!clickAnim || !interactable) return;
  // A quick tap can release while the press is still shrinking; the old sequence is killed so that
  // two do not drive the same scale.
  TweenExt::SafeKill(btnSequence);
  engine::Transform& target = AnimatedTransform();
  engine::tween::Sequence sequence = engine::tween::NewSequence();
  if (isPressed) {
    // With overshoot 1 the press goes to 0.9 of the original scale and the release to 1.12 before
    // settling at 1; with 0.5 they go to 0.95 and 1.06.
    sequence.Append(engine::tween::Scale(target, originScale * (1.0f - 0.1f * overshoot), kPressSeconds)
                        .Ease(engine::tween::Ease::InOutSine));
  } else {
    sequence.Append(engine::tween::Scale(target, originScale * (1.0f + 0.12f * overshoot), kPressSeconds)
                        .Ease(engine::tween::Ease::InSine));
    sequence.Append(engine::tween::Scale(target, originScale, kReleaseBackSeconds).Ease(engine::tween::Ease::OutSine));
  }
  // Unscaled time keeps the animation going while game time is stopped. The callback uses this,
  // and the link ends the sequence with the button.
  sequence.TimeBase(engine::TimeBase::Unscaled).LinkTo(*this).OnComplete([this] { btnSequence = {}; });
  btnSequence = sequence;
}

void AnimatedButton::StopPressEffect() {
  engine::ui::Image* image = btnImage.Get();
  if (colorTint && interactable && image != nullptr) image->color = normalColor;
  if (spriteSwap && interactable && image != nullptr && clickSprite) image->sprite = normalSprite_;
  if (clickAnim && interactable) {
    TweenExt::SafeKill(btnSequence);
    btnSequence = {};
    AnimatedTransform().SetLocalScale(originScale);
  }
  // Tells the next OnPointerUp to skip the release visuals, as the button already looks released.
  isPressEffectOver = true;
}

void AnimatedButton::ResetLongClick() {
  isLongClick = false;
  longClickTime = 0.0f;
}

bool AnimatedButton::IsActiveAndEnabled(const engine::ui::PointerEvent* eventData) const {
  return interactable && (eventData == nullptr || eventData->button == engine::ui::PointerButton::Left);
}

bool AnimatedButton::LargeDrag() const {
  // Lengths are compared squared, which saves a root: 4000 is a distance of about 63, and 10 a
  // single step of about 3.2.
  return (currentDragPosition - beginDragPosition).SqrMagnitude() > 4000.0f || dragDelta.SqrMagnitude() > 10.0f;
}

void AnimatedButton::OnPointerDown(engine::ui::PointerEvent& eventData) {
  // Cleared before the checks below, so drag values of an earlier gesture cannot spoil the next
  // click. OnPointDown, too, is raised even for a disabled button or another mouse button.
  dragDelta = {};
  beginDragPosition = {};
  currentDragPosition = {};
  OnPointDown.Invoke();
  if (!interactable || eventData.button != engine::ui::PointerButton::Left) return;
  if (engine::Ref<engine::ui::EventSystem> system = engine::ui::EventSystem::Current()) {
    system->SetSelected(engine::Ref<engine::SceneObject>(&GetSceneObject()));
  }
  ChangeSprite(true);
  ChangeColor(true);
  PlayScale(true);
  longClickTime = 0.0f;
  isLongClick = false;
  isButtonDown = true;
}

void AnimatedButton::OnPointerUp(engine::ui::PointerEvent& eventData) {
  OnPointUp.Invoke();
  if (!interactable || eventData.button != engine::ui::PointerButton::Left) return;
  if (!isPressEffectOver) {
    ChangeColor(false);
    ChangeSprite(false);
    PlayScale(false);
  }
  // isLongClick stays set here, so that OnPointerClick can recognise the end of a hold.
  isButtonDown = false;
  isPressEffectOver = false;
}

// Leaving the button ends the hold and its long clicks; the pressed look stays until pointer up.
void AnimatedButton::OnPointerExit(engine::ui::PointerEvent&) {
  isLongClick = false;
  isButtonDown = false;
  longClickTime = 0.0f;
}

void AnimatedButton::OnPointerClick(engine::ui::PointerEvent& eventData) {
  if (isLongClick) {
    ResetLongClick();
    return;
  }
  if (!interactable || eventData.button != engine::ui::PointerButton::Left || blockInput || isShowLoadingMask()) return;
  // A total movement of (60, 20) gives exactly 4000 and still passes, while (60, 21) gives 4041
  // and is taken for a drag.
  if ((beginDragPosition - currentDragPosition).SqrMagnitude() > 4000.0f) return;
  // OnEndDrag leaves dragDelta alone, so the last drag step still counts here.
  if (dragDelta.SqrMagnitude() > 10.0f) return;

  // Set before the listeners run, so a click arriving while they work is already refused.
  blockInput = true;
  TweenExt::SafeKill(blockSeq);
  // Not linked to the button: the block ends even when the button goes away meanwhile.
  blockSeq = engine::tween::NewSequence();
  // Unscaled, so the block ends even if a listener stops game time.
  blockSeq.Interval(quickClick ? 0.1f : 0.3f).Callback([] { blockInput = false; }).TimeBase(engine::TimeBase::Unscaled);
  if (IsActiveAndEnabled()) m_onClick.Invoke();
}

void AnimatedButton::Update() {
  if (!longClickable) return;
  if (isButtonDown) {
    if (!isLongClick) {
      // The first long click waits for LongClickTriggerStart, later ones for
      // LongClickTriggerInterval. Time is added after these checks, so a threshold reached in one
      // frame fires in the next.
      if (longClickTime >= LongClickTriggerStart) {
        isLongClick = true;
        FireLongClick();
        longClickTime = 0.0f;
      }
    } else if (longClickTime >= LongClickTriggerInterval) {
      FireLongClick();
      longClickTime = 0.0f;
    }
  } else if (isLongClick) {
    if (longClickTime >= LongClickTriggerInterval) {
      FireLongClick();
      longClickTime = 0.0f;
    }
  } else {
    return;
  }
  longClickTime += engine::Time::Delta();
}

void AnimatedButton::FireLongClick() {
  m_onLongClick.Invoke();
  if (longClickActionEffect) StopPressEffect();
}

template <class H>
void AnimatedButton::PassToAncestors(engine::ui::PointerEvent& eventData) {
  engine::Ref<engine::Transform> parent = AnimatedTransform().Parent();
  if (!parent) return;
  // Handlers are gathered before the first is called, so one that moves or destroys objects does
  // not disturb the walk; h.Get() then skips those that are gone.
  std::vector<engine::Ref<H>> handlers;
  for (engine::Ref<engine::Transform> t = parent; t; t = t->Parent()) {
    // An inactive ancestor is skipped, but the walk goes on above it.
    if (!t->GetSceneObject().ActiveInHierarchy()) continue;
    for (engine::Ref<H>& h : engine::ui::Handlers<H>(t->GetSceneObject())) {
      // With the image on a child object, this button is among the ancestors; without this check
      // it would pass the event to itself without end.
      if (dynamic_cast<const AnimatedButton*>(h.Get()) == this) continue;
      handlers.push_back(std::move(h));
    }
  }
  for (const engine::Ref<H>& h : handlers) {
    if (H* handler = h.Get()) engine::GuardedCall([&] { Send(*handler, eventData); });
  }
}

void AnimatedButton::OnInitializePotentialDrag(engine::ui::PointerEvent& eventData) {
  PassToAncestors<engine::ui::IPotentialDrag>(eventData);
}

void AnimatedButton::OnBeginDrag(engine::ui::PointerEvent& eventData) {
  beginDragPosition = eventData.position;
  PassToAncestors<engine::ui::IBeginDrag>(eventData);
}

void AnimatedButton::OnDrag(engine::ui::PointerEvent& eventData) {
  dragDelta = eventData.delta;
  currentDragPosition = eventData.position;
  PassToAncestors<engine::ui::IDrag>(eventData);
}

void AnimatedButton::OnEndDrag(engine::ui::PointerEvent& eventData) {
  beginDragPosition = {};
  currentDragPosition = {};
  PassToAncestors<engine::ui::IEndDrag>(eventData);
}

void AnimatedButton::OnScroll(engine::ui::PointerEvent& eventData) {
  PassToAncestors<engine::ui::IScroll>(eventData);
}

// Only settings, references and events are registered; the state of a press or a drag is not.
void AnimatedButton::Describe(engine::TypeBuilder<AnimatedButton>& t) {
  t.Base<engine::Behaviour>();
  t.Field("interactable", &AnimatedButton::interactable);
  t.Field("colorTint", &AnimatedButton::colorTint);
  t.Field("normalColor", &AnimatedButton::normalColor);
  t.Field("pressColor", &AnimatedButton::pressColor);
  t.Field("disableColor", &AnimatedButton::disableColor);
  t.Field("spriteSwap", &AnimatedButton::spriteSwap);
  t.Field("btnImage", &AnimatedButton::btnImage);
  t.Field("clickSprite", &AnimatedButton::clickSprite);
  t.Field("disableSprite", &AnimatedButton::disableSprite);
  t.Field("clickAnim", &AnimatedButton::clickAnim);
  t.Field("overshoot", &AnimatedButton::overshoot);
  t.Field("clickLoading", &AnimatedButton::clickLoading);
  t.Field("loadingMask", &AnimatedButton::loadingMask);
  t.Field("m_onClick", &AnimatedButton::m_onClick);
  t.Field("quickClick", &AnimatedButton::quickClick);
  t.Field("onlyHandleClickOnNetworkOK", &AnimatedButton::onlyHandleClickOnNetworkOK);
  t.Field("OnPointDown", &AnimatedButton::OnPointDown);
  t.Field("OnPointUp", &AnimatedButton::OnPointUp);
  t.Field("longClickable", &AnimatedButton::longClickable);
  t.Field("longClickActionEffect", &AnimatedButton::longClickActionEffect);
  t.Field("m_onLongClick", &AnimatedButton::m_onLongClick);
}
