#pragma once
// The button of every dialog: a press-and-release scale bounce in real time, optional sprite swap
// and colour tint, a long click that repeats while held (game time), a global block of every
// button for a short real time after each accepted click, click filters against drags and long
// clicks, an optional loading mask, and drag and scroll events passed on to the handlers of its
// ancestors so that a button inside a scrolling list does not stop the list.

#include "engine/core/Ref.h"
#include "engine/core/SerializedEvent.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "engine/tween/Sequence.h"
#include "engine/ui/IBeginDrag.h"
#include "engine/ui/IDrag.h"
#include "engine/ui/IEndDrag.h"
#include "engine/ui/IPointerClick.h"
#include "engine/ui/IPointerDown.h"
#include "engine/ui/IPointerExit.h"
#include "engine/ui/IPointerUp.h"
#include "engine/ui/IPotentialDrag.h"
#include "engine/ui/IScroll.h"
#include "engine/ui/Image.h"
#include "game/presentation/ui/IButton.h"

// A parameterless event; listeners come from code or from the dialog template.
using ButtonGameEvent = engine::SerializedEvent<>;

class AnimatedButton : public engine::Behaviour,
                       public IButton,
                       public engine::ui::IPointerDown,
                       public engine::ui::IPointerUp,
                       public engine::ui::IPointerClick,
                       public engine::ui::IPointerExit,
                       public engine::ui::IPotentialDrag,
                       public engine::ui::IBeginDrag,
                       public engine::ui::IDrag,
                       public engine::ui::IEndDrag,
                       public engine::ui::IScroll {
 public:
  using ButtonClickedEvent = engine::SerializedEvent<>;

  static constexpr float LongClickTriggerStart = 0.35f;
  static constexpr float LongClickTriggerInterval = 0.08f;

  AnimatedButton();

  bool interactable = true;
  bool colorTint = false;
  engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color pressColor{0.78f, 0.78f, 0.78f, 1.0f};
  engine::Color disableColor{0.66f, 0.66f, 0.66f, 1.0f};
  bool spriteSwap = false;
  // Tinted, swapped and scaled; found on the button's object when not set.
  engine::Ref<engine::ui::Image> btnImage;
  engine::Ref<engine::Sprite> clickSprite;
  engine::Ref<engine::Sprite> disableSprite;
  bool clickAnim = true;
  float overshoot = 1.0f;
  bool clickLoading = false;
  // While active, clicks are ignored.
  engine::Ref<engine::SceneObject> loadingMask;
  ButtonClickedEvent m_onClick;
  // Block every button for 0.1 s after a click instead of 0.3 s.
  bool quickClick = false;
  bool onlyHandleClickOnNetworkOK = false;
  engine::tween::Sequence blockSeq;
  engine::tween::Sequence btnSequence;
  engine::Vector2 dragDelta;
  engine::Vector2 beginDragPosition;
  engine::Vector2 currentDragPosition;
  engine::Ref<engine::Transform> imgTransform;
  ButtonGameEvent OnPointDown;
  ButtonGameEvent OnPointUp;
  engine::Vector3 originScale{1.0f, 1.0f, 1.0f};
  bool longClickable = false;
  bool longClickActionEffect = false;
  ButtonClickedEvent m_onLongClick;
  float longClickTime = 0.0f;
  bool isLongClick = false;
  bool isButtonDown = false;
  bool isPressEffectOver = false;

  // While true no AnimatedButton accepts a click.
  static bool blockInput;

  bool Interactable() const { return interactable; }
  // Stores the flag and restores the resting look for it.
  void SetInteractable(bool value);
  const engine::Ref<engine::Sprite>& ClickSprite() const { return clickSprite; }
  const engine::Ref<engine::Sprite>& DisableSprite() const { return disableSprite; }
  const engine::Ref<engine::Sprite>& NormalSprite() const { return normalSprite_; }
  void SetNormalSprite(engine::Ref<engine::Sprite> sprite) { normalSprite_ = std::move(sprite); }
  bool OnlyHandleClickOnNetworkOK() const { return onlyHandleClickOnNetworkOK; }
  void SetOnlyHandleClickOnNetworkOK(bool value) { onlyHandleClickOnNetworkOK = value; }
  // The image, looked up on the button's object first when not set.
  engine::Ref<engine::ui::Image> BtnImage();
  bool isShowLoadingMask() const;

  // IButton
  engine::Transform& trans() override { return GetTransform(); }
  engine::Vector2 size() override;
  ButtonClickedEvent& onClick() override { return m_onClick; }

  // The resting look for the current flag: scale, normal or disabled sprite and colour.
  void ResetBtnView();
  void ShowLoadingMask();
  void CloseLoadingMask();
  // Ends the pressed look at once; the next pointer up plays no release.
  void StopPressEffect();
  void ResetLongClick();
  using engine::Behaviour::IsActiveAndEnabled;
  // interactable, and the event (if any) is of the left button.
  bool IsActiveAndEnabled(const engine::ui::PointerEvent* eventData) const;
  // The drag test of the click filter.
  bool LargeDrag() const;

  void OnDrag(engine::ui::PointerEvent& eventData) override;
  void OnBeginDrag(engine::ui::PointerEvent& eventData) override;
  void OnEndDrag(engine::ui::PointerEvent& eventData) override;
  void OnScroll(engine::ui::PointerEvent& eventData) override;
  void OnPointerExit(engine::ui::PointerEvent& eventData) override;
  void OnInitializePotentialDrag(engine::ui::PointerEvent& eventData) override;
  void OnPointerClick(engine::ui::PointerEvent& eventData) override;
  void OnPointerDown(engine::ui::PointerEvent& eventData) override;
  void OnPointerUp(engine::ui::PointerEvent& eventData) override;

  static void Describe(engine::TypeBuilder<AnimatedButton>& t);

 protected:
  void Wake() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update() override;

 private:
  engine::Transform& AnimatedTransform() const;
  void FindImage();
  void ChangeSprite(bool isPressed);
  void ChangeColor(bool isPressed);
  void PlayScale(bool isPressed);
  void FireLongClick();
  // Passes the event to every handler of kind H above the animated transform (nearest first).
  template <class H>
  void PassToAncestors(engine::ui::PointerEvent& eventData);

  engine::Ref<engine::Sprite> normalSprite_;
};
