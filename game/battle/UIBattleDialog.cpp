/*
 * Drives the battle display: level, combat ability of both sides, countdown, quit button and gold
 * pop-ups. Show runs Init, which records the resting positions of the panels and labels, hides the
 * battle parts and subscribes to the event bus; Close ends the subscriptions. Events then update
 * the labels and start or undo the slide of the two side panels, while Update polls the running
 * level for the countdown. StartFight and Back work as a pair, and Back relies on the positions
 * that Init recorded.
 */
#include "game/battle/UIBattleDialog.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/log/Debug.h"
#include "engine/log/FloatText.h"
#include "engine/log/Format.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenApi.h"
#include "engine/ui/RectMath.h"
#include "game/battle/UIQuitBattle.h"
#include "game/level/GameEnemyController.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GamePlayerController.h"
#include "game/lobby/LobbyKit.h"
#include "game/presentation/audio/MusicListener.h"
#include "game/presentation/ui/UIUtil.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/DialogUtil.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/GameClient.h"
#include "game/shell/events/EnemyTotalCombatAbility.h"
#include "game/shell/events/PlayerTotalCombatAbility.h"
#include "game/shell/events/StateEventBattleBegin.h"
#include "game/shell/events/StateEventBattleOver.h"
#include "game/shell/events/StateEventBattleSplite.h"
#include "game/shell/events/StateEventSettlementFinish.h"
#include "game/shell/events/UpdateUIGoldCountEvent.h"
#include "game/storage/UserComponent.h"

namespace {

using UIGeneralModule::Util::UIUtil;

// Looked up anew at each use; null when there is no holder or its bus is unset, so callers have to
// check.
SceneEventBus* Bus() {
  engine::Ref<EventBusObj> holder = EventBusObj::Instance();
  return holder ? holder->MyEventBus.Get() : nullptr;
}

// The parent of a label (its panel); null without a label or a parent.
engine::Transform* PanelOf(const engine::Ref<engine::ui::Text>& label) {
  const engine::ui::Text* t = label.Get();
  return t ? t->GetTransform().Parent().Get() : nullptr;
}

engine::Ref<engine::SceneObject> PanelObject(const engine::Ref<engine::ui::Text>& label) {
  engine::Transform* panel = PanelOf(label);
  return panel ? engine::Ref<engine::SceneObject>(&panel->GetSceneObject()) : engine::Ref<engine::SceneObject>();
}

}  // namespace

void UIBattleDialog::Show() {
  Com::Qarn::Dialogs::Dialog<>::Show();
  Init();
}

void UIBattleDialog::Close() {
  Com::Qarn::Dialogs::Dialog<>::Close();
  UnInit();
}

void UIBattleDialog::Init() {
  ShowLevel();
  countDownNum = 0.0f;
  LobbyKit::SetText(countDownText, "");
  UIUtil::SetUiActive(btnQuit, false);
  // Read before Listen, so no battle event of this showing has started a slide yet. Back restores
  // exactly these values.
  if (engine::Transform* blue = PanelOf(friendCAText)) blueLocalPos = blue->LocalPosition();
  if (engine::Transform* red = PanelOf(enemyCAText)) redLocalPos = red->LocalPosition();
  if (const engine::ui::Text* label = friendCAText.Get()) friendCAStartPoint = label->GetTransform().LocalPosition();
  if (const engine::ui::Text* label = enemyCAText.Get()) enemyCAStartPoint = label->GetTransform().LocalPosition();
  RefreshUIDisplay(false);
  // Reads the current totals once, because ability events sent before Listen do not reach this
  // dialog.
  RefreshCombatAbility();
  Listen(true);
}

void UIBattleDialog::UnInit() {
  Listen(false);
  // Ends a slide still under way, so that it does not go on moving the panels after the dialog has
  // closed.
  slide_.Kill();
}

void UIBattleDialog::Listen(bool add) {
  // Makes repeated calls harmless: a second Init without UnInit adds no second set of handlers,
  // and a removal without an earlier addition does nothing.
  if (add == listening_) return;
  SceneEventBus* bus = Bus();
  if (add && !bus) engine::Debug::LogError("UIBattleDialog: no event bus; the display follows no battle event");
  // Set even when there is no bus, because the quit button below is hooked up all the same and has
  // to be unhooked later.
  listening_ = add;
  if (bus) {
    if (add) {
      bus->Subscribe(this, &UIBattleDialog::ChangePlayerCombatAbility);
      bus->Subscribe(this, &UIBattleDialog::ChangeEnemyCombatAbility);
      bus->Subscribe(this, &UIBattleDialog::OnBattleOverEvent);
      bus->Subscribe(this, &UIBattleDialog::UpdateGameLevel);
      bus->Subscribe(this, &UIBattleDialog::OnBattleBeginEvent);
      bus->Subscribe(this, &UIBattleDialog::InstantiateGold);
      bus->Subscribe(this, &UIBattleDialog::ReceiveUIChangeEvent);
    } else {
      bus->Unsubscribe(this, &UIBattleDialog::ChangePlayerCombatAbility, false);
      bus->Unsubscribe(this, &UIBattleDialog::ChangeEnemyCombatAbility, false);
      bus->Unsubscribe(this, &UIBattleDialog::OnBattleOverEvent, false);
      bus->Unsubscribe(this, &UIBattleDialog::UpdateGameLevel, false);
      bus->Unsubscribe(this, &UIBattleDialog::OnBattleBeginEvent, false);
      bus->Unsubscribe(this, &UIBattleDialog::InstantiateGold, false);
      bus->Unsubscribe(this, &UIBattleDialog::ReceiveUIChangeEvent, false);
    }
  }
  if (AnimatedButton* quit = btnQuit.Get()) {
    // Built from the same object and method for both directions, so that Remove can match what Add
    // stored.
    const engine::Delegate<void()> click(this, &UIBattleDialog::OnClickQuitBtn);
    if (add) {
      quit->onClick().Add(click);
    } else {
      quit->onClick().Remove(click);
    }
  }
}

void UIBattleDialog::ShowLevel() {
  const UserComponent* user = GameClient::User().Get();
  if (!user || !user->UserInfo) {
    engine::Debug::LogError("UIBattleDialog: no player profile; the level number is not shown");
    return;
  }
  LobbyKit::SetParameter(levelText, "level", engine::Format("{0}", user->UserInfo->level()));
}

void UIBattleDialog::RefreshUIDisplay(bool isDisplay) {
  UIUtil::SetUiActive(levelText, isDisplay);
  // The whole panel around the countdown label is switched, not the label alone.
  UIUtil::SetUiActive(PanelObject(countDownText), isDisplay);
}

void UIBattleDialog::RefreshCombatAbility() {
  const GameLevelModule* module = GameLevelModule::Running();
  // Without a running level both labels keep the text they have.
  if (!module) return;
  if (const GamePlayerController* player = module->PlayerCtrl().Get()) {
    LobbyKit::SetText(friendCAText, engine::Format("{0}", player->CombatAbility()));
  }
  if (const GameEnemyController* enemy = module->EnemyCtrl().Get()) {
    LobbyKit::SetText(enemyCAText, engine::Format("{0}", enemy->CombatAbility()));
  }
}

void UIBattleDialog::Update() {
  const GameLevelModule* module = GameLevelModule::Running();
  if (!module || !module->IsInBattle()) return;
  // Rounded up, so the display counts whole seconds still begun: 12.3 gives 13, and 0.2 still
  // gives 1.
  const float n = std::ceil(module->LevelLeftSeconds());
  countDownNum = n;
  // A remainder above -1 and up to 0 rounds to zero and shows the end text. From -1 downwards the
  // test fails and the label stays as it is.
  if (n >= 0.0f) RefreshCountDown();
}

void UIBattleDialog::RefreshCountDown() {
  if (countDownNum != 0.0f) {
    LobbyKit::SetText(countDownText, engine::Format("{0} s", countDownNum));
    return;
  }
  LobbyKit::SetText(countDownText, "TimeEnd");
  countDownNum = kTimeEndShown;
}

void UIBattleDialog::ChangePlayerCombatAbility(const PlayerTotalCombatAbility& e) {
  LobbyKit::SetText(friendCAText, engine::Format("{0}", e.totalCombatAbility));
}

void UIBattleDialog::ChangeEnemyCombatAbility(const EnemyTotalCombatAbility& e) {
  LobbyKit::SetText(enemyCAText, engine::Format("{0}", e.totalCombatAbility));
}

// Puts the countdown and the quit button back into the state Init gave them. The side panels stay
// where they are until Back runs.
void UIBattleDialog::OnBattleOverEvent(const StateEventBattleOver& /*e*/) {
  countDownNum = 0.0f;
  LobbyKit::SetText(countDownText, "");
  UIUtil::SetUiActive(btnQuit, false);
}

// Settlement may have changed the player's level, so the number is read again from the profile.
void UIBattleDialog::UpdateGameLevel(const StateEventSettlementFinish& /*e*/) {
  ShowLevel();
}

void UIBattleDialog::OnBattleBeginEvent(const StateEventBattleBegin& /*e*/) {
  UIUtil::SetUiActive(btnQuit, true);
}

// The duration matters only for the start; Back puts everything in place at once, without a tween.
void UIBattleDialog::ReceiveUIChangeEvent(const StateEventBattleSplite& e) {
  if (e.isStart) {
    StartFight(e.duration);
  } else {
    Back();
  }
}

void UIBattleDialog::OnClickQuitBtn() {
  MusicListener::ChangeBackGroundVolum(0.0f);
  // Holds everything that runs on scaled time while the player decides. Once the quit dialog has
  // opened, nothing in this method sets the scale back.
  engine::Time::SetScale(0.0f);
  if (!Com::Qarn::Dialogs::DialogUtil::ShowDialog<UIQuitBattle>(Com::Qarn::Dialogs::DialogShowOption::kToast)) {
    // Nothing could ask to go on: the battle goes on at once.
    MusicListener::ChangeBackGroundVolum(-1.0f);
    engine::Time::SetScale(1.0f);
  }
}

// Carries the world position of the gain over to this dialog in two steps: world to screen through
// the main camera, then screen to the dialog's local plane through the UI camera. A copy of the
// template object is attached at that point, labelled and handed to GoldTween, which also destroys
// it.
void UIBattleDialog::InstantiateGold(const UpdateUIGoldCountEvent& e) {
  const engine::SceneObject* original = goldItemObj.Get();
  if (!original) {
    engine::Debug::LogError("UIBattleDialog: the template has no goldItemObj; no gold pop-up is shown");
    return;
  }
  engine::Ref<engine::SceneObject> copy = engine::Instantiate(*original);
  if (!copy) return;
  const CameraComponent* cameras = GameClient::Camera().Get();
  const engine::Camera* mainCamera = cameras ? cameras->MainCamera().Get() : nullptr;
  const engine::Camera* uiCamera = cameras ? cameras->UICamara().Get() : nullptr;
  if (!mainCamera) engine::Debug::LogWarning("UIBattleDialog: no main camera; the gold pop-up starts at the centre");
  const engine::Vector3 screen = mainCamera ? mainCamera->WorldToScreen(e.originPos) : engine::Vector3{};
  engine::Vector2 point;
  // When the dialog has no RectTransform or the conversion yields nothing, the point is (0, 0).
  if (const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&GetTransform())) {
    point = engine::ui::RectMath::ScreenToLocal(*rect, {screen.x, screen.y}, uiCamera).value_or(engine::Vector2{});
  }
  engine::Transform& item = copy->GetTransform();
  // The parent comes first, because the anchored position set next is measured against it.
  item.SetParent(GetTransform(), false);
  if (auto* itemRect = dynamic_cast<engine::ui::RectTransform*>(&item)) itemRect->SetAnchoredPosition(point);
  item.SetLocalScale(engine::Vector3::One());
  copy->SetActive(true);
  // The label is looked for on the first child only. Without one the pop-up still jumps, but shows
  // no count.
  if (item.ChildCount() > 0) {
    if (engine::Ref<engine::ui::Text> label = item.GetChild(0).GetComponent<engine::ui::Text>()) {
      label->text = engine::Format("+ {0}", e.count);
    }
  }
  GoldTween(item);
}

void UIBattleDialog::GoldTween(engine::Transform& transform) {
  // The callback keeps a Ref instead of a raw pointer, since the item can be destroyed before the
  // jump ends, for example together with the dialog.
  engine::Ref<engine::SceneObject> item(&transform.GetSceneObject());
  // The target is one unit above the start in world space, so the item ends higher than it began.
  engine::tween::Jump(transform, transform.Position() + engine::Vector3{0.0f, 1.0f, 0.0f}, kGoldJumpPower, kGoldJumps,
                      kGoldJumpSeconds)
      .Ease(engine::tween::Ease::OutQuad)
      .OnComplete([item] {
        if (engine::SceneObject* o = item.Get()) engine::Destroy(*o);
      });
}

void UIBattleDialog::StartFight(float duration) {
  engine::ui::Text* friendLabel = friendCAText.Get();
  engine::ui::Text* enemyLabel = enemyCAText.Get();
  engine::Transform* blue = PanelOf(friendCAText);
  engine::Transform* red = PanelOf(enemyCAText);
  // All four objects are needed; if one is absent, neither the slide nor the level and countdown
  // display starts.
  if (!friendLabel || !enemyLabel || !blue || !red) return;
  const auto* countDownPanel = dynamic_cast<const engine::ui::RectTransform*>(PanelOf(countDownText));
  // The distance from local x = 0 at which the side panels come to rest: half the countdown
  // panel's width less 10. A width of 300 gives 150 - 10 = 140, so blue rests at -140 and red at
  // 140.
  const float o = (countDownPanel ? countDownPanel->Size().x : 0.0f) / 2.0f - 10.0f;
  RefreshUIDisplay(true);
  // A start during a running slide replaces it, so two sequences do not pull on the same panels.
  slide_.Kill();
  engine::Ref<engine::Transform> blueRef(blue);
  engine::Ref<engine::Transform> redRef(red);
  engine::Ref<engine::Transform> countDownRef(PanelOf(countDownText));
  // Held through a shared pointer so that copies of the update callback see one flag, and the
  // countdown panel's scaling starts once per slide.
  auto scaled = std::make_shared<bool>(false);
  // Blue first goes 10 past its resting place, to -130 when o is 140; OnComplete then settles it
  // back to -140.
  engine::tween::Tween blueMove =
      engine::tween::MoveLocalX(*blue, 10.0f - o, duration).Ease(engine::tween::Ease::OutExpo);
  blueMove
      .OnUpdate([blueRef, countDownRef, scaled, o] {
        const engine::Transform* b = blueRef.Get();
        // Waits until blue has passed its resting place, x > -140 in the example, before the
        // countdown panel starts to scale.
        if (*scaled || !b || !(b->LocalPosition().x > -o)) return;
        *scaled = true;
        if (engine::Transform* panel = countDownRef.Get()) {
          engine::tween::Scale(*panel, kCountDownScale, kSettleSeconds).Ease(engine::tween::Ease::Linear);
        }
      })
      .OnComplete([blueRef, o] {
        if (engine::Transform* b = blueRef.Get()) {
          engine::tween::MoveLocalX(*b, -o, kSettleSeconds).Ease(engine::tween::Ease::OutExpo);
        }
      });
  // Mirrors blue: with o at 140 red first goes to 130, then settles at 140.
  engine::tween::Tween redMove =
      engine::tween::MoveLocalX(*red, o - 10.0f, duration).Ease(engine::tween::Ease::OutExpo);
  redMove.OnComplete([redRef, o] {
    if (engine::Transform* r = redRef.Get())
      engine::tween::MoveLocalX(*r, o, kSettleSeconds).Ease(engine::tween::Ease::OutExpo);
  });
  slide_ = engine::tween::NewSequence();
  // Join runs each tween alongside the appended one, so panels and labels move together over the
  // same duration. The labels are children of the panels, so their targets 0 and 100 are relative
  // to the moving panels.
  slide_.Append(blueMove)
      .Join(redMove)
      .Join(engine::tween::MoveLocalX(friendLabel->GetTransform(), 0.0f, duration).Ease(engine::tween::Ease::Linear))
      .Join(engine::tween::MoveLocalX(enemyLabel->GetTransform(), 100.0f, duration).Ease(engine::tween::Ease::Linear));
}

void UIBattleDialog::Back() {
  engine::ui::Text* friendLabel = friendCAText.Get();
  engine::ui::Text* enemyLabel = enemyCAText.Get();
  if (!friendLabel || !enemyLabel) return;
  slide_.Kill();
  if (engine::Transform* blue = PanelOf(friendCAText)) {
    // The settling tween is started from a callback and is not part of slide_, so killing the
    // sequence does not reach it. Left alive, it would move the panel away again after the reset.
    engine::tween::KillByTarget(*blue);
    blue->SetLocalPosition(blueLocalPos);
  }
  if (engine::Transform* red = PanelOf(enemyCAText)) {
    engine::tween::KillByTarget(*red);
    red->SetLocalPosition(redLocalPos);
  }
  // The labels are moved only by tweens inside slide_, so the Kill above is enough for them.
  friendLabel->GetTransform().SetLocalPosition(friendCAStartPoint);
  enemyLabel->GetTransform().SetLocalPosition(enemyCAStartPoint);
  RefreshUIDisplay(false);
  if (engine::Transform* panel = PanelOf(countDownText)) {
    // The scaling also starts from a callback outside slide_; it has to end before the scale is
    // put back to 1.
    engine::tween::KillByTarget(*panel);
    panel->SetLocalScale(engine::Vector3::One());
  }
}

void UIBattleDialog::Describe(engine::TypeBuilder<UIBattleDialog>& t) {
  t.Base<Com::Qarn::Dialogs::Dialog<>>();
  t.Field("levelText", &UIBattleDialog::levelText);
  t.Field("countDownText", &UIBattleDialog::countDownText);
  t.Field("friendCAText", &UIBattleDialog::friendCAText);
  t.Field("enemyCAText", &UIBattleDialog::enemyCAText);
  t.Field("btnQuit", &UIBattleDialog::btnQuit);
  t.Field("goldItemObj", &UIBattleDialog::goldItemObj);
  t.Method("OnClickQuitBtn", &UIBattleDialog::OnClickQuitBtn);
}
