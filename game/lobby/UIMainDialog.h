#pragma once
// The lobby's main screen: the gold counter, the level strip, the red dot counting owned units
// that are not lined up, and the battle, lineup, draw and settings buttons. It starts a battle
// through the stage title, opens the lineup editor and the settings, runs the card draw, flies
// the gold of the last battle into the counter as coin particles, slides its four panels in and
// out, and previews the merge while a unit is dragged over an equal one on the lobby board.

#include <string>
#include <string_view>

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

class AfterMergeUnitInfoEvent;
class BattleDrawCardItem;
class EmptyGridData;
class LobbyDrayUnitEvent;
class StageTitle;
class UIEventGameVictory;
class UnitNextLevelInfo;

class UIMainDialog : public Com::Qarn::Dialogs::Dialog<> {
 public:
  // The price of a draw ("ConfRes row;amount") and the level rate of a drawn unit.
  static constexpr std::string_view DrawPrice = "1;20";
  static constexpr std::string_view DrawLevelRate = "101";
  static constexpr const char* CoinEffectAddress = "ParticleTargetMove";
  static constexpr const char* StageTitleAddress = "PlayStageTitle";
  static constexpr const char* StarAddress = "Ball_trail1";
  static constexpr const char* CardAddress = "BattleDrawCardItem";
  static constexpr const char* ResNotEnoughTerm = "UITips/ResNotEnough";
  // How far each panel slides (anchored units).
  static constexpr float PanelTravel = 500.0f;
  static constexpr float StarScale = 20.0f;
  // World units the star flies per second (its flight lasts distance / StarSpeed).
  static constexpr float StarSpeed = 60.0f;
  // Real seconds between a star's arrival at the lineup button and the red dot's refresh.
  static constexpr float RedPointDelay = 0.15f;

  engine::Ref<AnimatedButton> battleStartBtn;
  engine::Ref<AnimatedButton> lineupEditBtn;
  engine::Ref<AnimatedButton> drawCardsBtn;
  engine::Ref<AnimatedButton> settingsBtn;
  engine::Ref<engine::ui::Text> goldCountText;
  engine::Ref<engine::ui::RectTransform> goldOriginTran;
  engine::Ref<engine::ui::RectTransform> TopRect;
  engine::Ref<engine::ui::RectTransform> bottomRect;
  engine::Ref<engine::ui::RectTransform> LeftRect;
  engine::Ref<engine::ui::RectTransform> RightRect;
  engine::Ref<engine::SceneObject> lineUpRedPoint;
  engine::Ref<engine::ui::Text> notViewText;
  engine::Ref<engine::SceneObject> backPnel;  // [sic]
  engine::Ref<StageTitle> stageTitle;
  // Template of the merge preview (an inactive object of the dialog's template).
  engine::Ref<engine::SceneObject> unitNextLevelInfoObj;
  // Made from the template on first use.
  engine::Ref<UnitNextLevelInfo> unitNextLevelInfo;
  // From an accepted battle click until the stage title has finished.
  bool isClickStartBattle = false;
  engine::Ref<BattleDrawCardItem> singleCard;
  engine::tween::Sequence flySeq;
  engine::tween::Sequence showSeq;
  engine::Ref<engine::Transform> card;

  // The gold won in the last battle that has not been flown to the counter yet.
  static int collectGoldCount() { return collectGoldCount_; }
  static void SetcollectGoldCount(int value) { collectGoldCount_ = value; }

  // Base show, then Init.
  void Show() override;
  // Base close, then UnInit.
  void Close() override;
  void Init();
  void UnInit();

  // The gold text of the profile's coins.
  std::string GetGoldShowValue() const;
  // The gold text of `g`: the plain number below 10000, else thousands to one decimal (ties to
  // even) followed by "K".
  static std::string GoldText(int g);
  void UpdateGoldCount();
  void AddGoldCount(int coinNum);
  // The battle, lineup, settings and draw buttons' interactable flag.
  void DisableBtn(bool value);
  void DrayUnitDisableBtn(const LobbyDrayUnitEvent& e);
  void ProductCoinOnVictory(const UIEventGameVictory& e);
  void ChangeCollectImageState(bool display);
  // Flies collectGoldCount coins into the counter.
  void DeliverCoin();
  // The red dot counts the owned units that are not lined up.
  void FlushRedPoint();
  // The four panels slide in (isOpen) or out over GameConfig.UIMainBtnAniDuration.
  void PlayBtnCanvasAnim(bool isOpen);
  void OnClickBattleStartBtn();
  void OnClickLineupEditBtn();
  void OnClickSettingsBtn();
  void AfterMergeUnitInfo(const AfterMergeUnitInfoEvent& e);
  // An instance of the template under `parent`, local scale 1 and local z 0.
  engine::Ref<engine::SceneObject> InstantiationCardObj(const engine::SceneObject& original, engine::Transform& parent);

  // The card draw.
  void OnClickDrawCards();
  // Whether the profile holds the amount of the goods the "row;amount" text names; pays it when
  // isSub and there is enough.
  bool CheckResFull(bool isSub, std::string_view res);
  // Chooses, adds and shows the drawn unit.
  void GetUnit(std::string_view rate);
  // Reserves the first free cell of the player's island for the unit, or falls back to the
  // lineup button.
  EmptyGridData JudgeHaveEmpty(int uniqueId);
  void SingleCardFlyAnim();
  void SingleCardShowAnim();
  // The star flight after the card was received.
  void FlyStar(int uniqueId, engine::Vector3 target, bool haveEmpty, engine::Ref<engine::Transform> star);

  // A drawn unit's level: 1 + the index of the first threshold of `rate` above a draw in
  // [0, 100), or 1 + the number of thresholds.
  static int DrawLevel(std::string_view rate);

  static void Describe(engine::TypeBuilder<UIMainDialog>& t);

 private:
  void Listen(bool add);
  // The kind a draw gives: uniform among the soldier kinds, then the early-stage row of draw
  // number `n`; 0 when there is no soldier kind.
  int ChooseKind(int n);
  // The end of a draw whose card cannot be shown.
  void FinishWithoutCard(int uniqueId, engine::Vector3 target, bool haveEmpty, engine::Ref<engine::Transform> star);
  void LandStar(int uniqueId, bool haveEmpty, engine::Ref<engine::Transform> star, float duration);

  bool listening_ = false;
  static int collectGoldCount_;
};
