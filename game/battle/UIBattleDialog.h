#pragma once
// The battle's head-up display, open in the lobby and through the battle: the level number, the
// count-down of the level's time, both sides' combat ability, the pop-ups of gold dropped by
// killed enemies, the quit button (pauses the game under UIQuitBattle) and the slide of the two
// combat panels when a battle starts.

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/ui/AnimatedButton.h"
#include "game/shell/Dialog.h"

class EnemyTotalCombatAbility;
class PlayerTotalCombatAbility;
class StateEventBattleBegin;
class StateEventBattleOver;
class StateEventBattleSplite;
class StateEventSettlementFinish;
class UpdateUIGoldCountEvent;

class UIBattleDialog : public Com::Qarn::Dialogs::Dialog<> {
 public:
  // countDownNum once "TimeEnd" was shown.
  static constexpr float kTimeEndShown = -100.0f;
  static constexpr float kGoldJumpSeconds = 1.0f;
  static constexpr float kGoldJumpPower = 0.5f;
  static constexpr int kGoldJumps = 2;
  static constexpr float kSettleSeconds = 0.2f;
  static constexpr float kCountDownScale = 0.8f;

  // Its LocalizeParams gets "level".
  engine::Ref<engine::ui::Text> levelText;
  // Its parent is the count-down panel.
  engine::Ref<engine::ui::Text> countDownText;
  // Its parent is the player's panel.
  engine::Ref<engine::ui::Text> friendCAText;
  // Its parent is the enemy's panel.
  engine::Ref<engine::ui::Text> enemyCAText;
  engine::Ref<AnimatedButton> btnQuit;
  // One gold pop-up; its first child carries the label.
  engine::Ref<engine::SceneObject> goldItemObj;
  // Whole seconds last shown; kTimeEndShown after "TimeEnd".
  float countDownNum = 0.0f;
  float totalHp = 0.0f;
  float lastFriendHp = 0.0f;
  float lastEnemyHp = 0.0f;
  engine::Vector3 blueLocalPos;
  engine::Vector3 redLocalPos;
  engine::Vector3 friendCAStartPoint;
  engine::Vector3 enemyCAStartPoint;

  // Base show, then Init.
  void Show() override;
  // Base close, then UnInit.
  void Close() override;
  void Init();
  void UnInit();
  // The level label and the count-down panel together.
  void RefreshUIDisplay(bool isDisplay);
  void RefreshCombatAbility();
  void RefreshCountDown();

  void ChangePlayerCombatAbility(const PlayerTotalCombatAbility& e);
  void ChangeEnemyCombatAbility(const EnemyTotalCombatAbility& e);
  void OnBattleOverEvent(const StateEventBattleOver& e);
  void UpdateGameLevel(const StateEventSettlementFinish& e);
  void OnBattleBeginEvent(const StateEventBattleBegin& e);
  void InstantiateGold(const UpdateUIGoldCountEvent& e);
  void ReceiveUIChangeEvent(const StateEventBattleSplite& e);

  // Music off, time scale 0, UIQuitBattle over the dialog.
  void OnClickQuitBtn();
  // Jumps the pop-up up by one unit, then destroys it.
  void GoldTween(engine::Transform& transform);
  // The two panels close in on the count-down and settle beside it.
  void StartFight(float duration);
  // Panels and labels back where Init found them; count-down hidden.
  void Back();

  static void Describe(engine::TypeBuilder<UIBattleDialog>& t);

 protected:
  // The count-down while the level module is in battle.
  void Update() override;

 private:
  void Listen(bool add);
  void ShowLevel();

  bool listening_ = false;
  engine::tween::Sequence slide_;
};
