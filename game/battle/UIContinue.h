#pragma once
// The result dialog of the settlement: win or defeat, the coins and island cells won, and the
// button back to the lobby.

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/UIContinueParam.h"
#include "game/shell/Dialog.h"

class UIContinue : public Com::Qarn::Dialogs::Dialog<UIContinueParam> {
 public:
  static constexpr const char* WinTerm = "ContinueUI/WinTips";
  static constexpr const char* DefeatTerm = "ContinueUI/DefeatTips";
  static constexpr const char* WinSprite = "WinLabel";
  static constexpr const char* LoseSprite = "LoseLabel";
  // The banner's grey after a defeat (123 of 255).
  static constexpr engine::Color DefeatColor{0.48235294f, 0.48235294f, 0.48235294f, 1.0f};

  // Its Localize shows the title term.
  engine::Ref<engine::ui::Text> txtTitle;
  engine::Ref<engine::ui::Text> coinCount;
  engine::Ref<engine::ui::Text> hexGridCount;
  engine::Ref<engine::ui::Image> bgImg;
  engine::Ref<engine::SceneObject> gridTran;
  engine::Ref<engine::SceneObject> coinTran;
  engine::Ref<engine::SceneObject> ReWardsTran;
  engine::Ref<engine::SceneObject> noReWardsTran;

  // Fills title, banner, coins and cells from the battle and the levels table.
  void Show() override;
  void SetTitleTextValue();
  void JudgeDisplay(int gridCount, int coins);
  // StateEventSettlementFinish, then Close.
  void OnClickContinue();

  static void Describe(engine::TypeBuilder<UIContinue>& t);

 private:
  bool IsWin() const { return dialogContext && dialogContext->IsWin; }
};
