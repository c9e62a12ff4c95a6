/*
 * Shows the attributes of one unit key and lets the player step through the levels of its kind. A
 * key is the kind times 100 plus the level, so a step is plus or minus one on currentUseId. Init
 * stores the back action, attaches the buttons and loads the first key; each step loads its key
 * and then passes the neighbouring key to SetBtnStatus, which decides whether a button must go
 * dead. Going back runs the stored action, enables both step buttons and detaches the listeners
 * until the next Init.
 */
#include "game/barracks/UIUnitAttributeView.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "game/barracks/UIUnitCodexView.h"
#include "game/config/ConfUnitGrowth.h"
#include "game/shell/AssetUtils.h"

namespace {

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (engine::ui::Text* label = text.Get()) label->text = std::move(value);
}

void SetInteractable(const engine::Ref<AnimatedButton>& button, bool on) {
  if (AnimatedButton* b = button.Get()) b->SetInteractable(on);
}

}  // namespace

void UIUnitAttributeView::Init(int id, std::function<void()> onBack) {
  action = std::move(onBack);
  // baseId keeps the key the panel was opened with; only currentUseId moves with the step buttons.
  baseId = currentUseId = id;
  // Opened again without going back: the listeners stay single.
  RemoveListeners();
  if (AnimatedButton* b = backBtn.Get()) b->onClick().Add({this, &UIUnitAttributeView::OnClickBackBtn});
  if (AnimatedButton* b = lastLvBtn.Get()) b->onClick().Add({this, &UIUnitAttributeView::OnClickLastLvBtn});
  if (AnimatedButton* b = nextLvBtn.Get()) b->onClick().Add({this, &UIUnitAttributeView::OnClickNextLvBtn});
  LoadAttributeData(currentUseId);
  // Tests the key one below. Opened on 100201 it passes 100200, level 0, and the button for the
  // lower level goes dead.
  SetBtnStatus(currentUseId - 1);
}

// The row is fetched before any widget is touched, so a key without one leaves the whole panel on
// its former unit instead of a mixture of two.
void UIUnitAttributeView::LoadAttributeData(int id) {
  std::shared_ptr<CsvConfigeData::ConfUnitGrowth> growth;
  try {
    growth = CsvConfigeData::ConfUnitGrowth::Get(id);
  } catch (const std::exception& e) {
    // A throwing lookup is logged with its reason and then handled like a missing row, so it does
    // not escape into the button's click.
    engine::Debug::LogError(std::string("Unit key ") + std::to_string(id) + ": " + e.what());
  }
  if (!growth) {
    engine::Debug::LogError("ConfUnitGrowth has no row " + std::to_string(id) + "; the attribute panel is not changed");
    return;
  }
  if (engine::ui::Image* image = unitImg.Get())
    image->sprite = AssetUtils::LoadSprite(engine::Format(UIUnitCodexView::IconAddress, id));
  // The occupation belongs to the kind and not to the level: key 100203 gives 1002 here, and 3 for
  // the level text below.
  if (engine::ui::Image* occupation = occupationImg.Get())
    occupation->sprite = UIUnitCodexView::OccupationSprite(id / 100);
  UIUnitCodexView::SetNameTerm(unitName, engine::Format(UIUnitCodexView::NameTerm, id));
  SetText(unitLvText, engine::Format(UIUnitCodexView::LevelText, id % 100));
  SetText(hpValueText, engine::Format("{0}", growth->MaxHp));
  SetText(atkValueText, engine::Format("{0}", growth->Atk));
  SetText(atkSpeedValueText, engine::Format("{0}", growth->AtkSpeed));
  SetText(CAValueText, engine::Format("{0}", growth->CombatAbility));
}

void UIUnitAttributeView::OnClickLastLvBtn() {
  --currentUseId;
  LoadAttributeData(currentUseId);
  SetBtnStatus(currentUseId - 1);
}

void UIUnitAttributeView::OnClickNextLvBtn() {
  ++currentUseId;
  LoadAttributeData(currentUseId);
  // The key one above is tested. A step from level 4 to 5 passes level 6 and turns this button
  // off; a step from 1 to 2 passes 3 and leaves both on.
  SetBtnStatus(currentUseId + 1);
}

// Takes the key of the neighbour in the direction of travel, not the key on show. Levels 1 to 5
// enable both buttons; at either end only the one button is changed and the other keeps its state.
void UIUnitAttributeView::SetBtnStatus(int id) {
  const int level = id % 100;
  if (level <= 0) {
    SetInteractable(lastLvBtn, false);
  } else if (level >= 6) {
    SetInteractable(nextLvBtn, false);
  } else {
    SetInteractable(lastLvBtn, true);
    SetInteractable(nextLvBtn, true);
  }
}

void UIUnitAttributeView::OnClickBackBtn() {
  if (action) action();
  // Both are enabled again because SetBtnStatus may touch only one of them, and a button left dead
  // would carry over to the next unit opened.
  SetInteractable(lastLvBtn, true);
  SetInteractable(nextLvBtn, true);
  RemoveListeners();
}

// A listener is matched by object and method, so these pairs must mirror the ones added in Init.
// It also runs on the first Init, when nothing has been added yet.
void UIUnitAttributeView::RemoveListeners() {
  if (AnimatedButton* b = backBtn.Get()) b->onClick().Remove({this, &UIUnitAttributeView::OnClickBackBtn});
  if (AnimatedButton* b = lastLvBtn.Get()) b->onClick().Remove({this, &UIUnitAttributeView::OnClickLastLvBtn});
  if (AnimatedButton* b = nextLvBtn.Get()) b->onClick().Remove({this, &UIUnitAttributeView::OnClickNextLvBtn});
}

// The back action is not registered as a field; it comes in through Init at each opening.
void UIUnitAttributeView::Describe(engine::TypeBuilder<UIUnitAttributeView>& t) {
  t.Base<engine::Behaviour>();
  t.Field("backBtn", &UIUnitAttributeView::backBtn);
  t.Field("unitImg", &UIUnitAttributeView::unitImg);
  t.Field("occupationImg", &UIUnitAttributeView::occupationImg);
  t.Field("unitName", &UIUnitAttributeView::unitName);
  t.Field("unitLvText", &UIUnitAttributeView::unitLvText);
  t.Field("hpValueText", &UIUnitAttributeView::hpValueText);
  t.Field("atkValueText", &UIUnitAttributeView::atkValueText);
  t.Field("atkSpeedValueText", &UIUnitAttributeView::atkSpeedValueText);
  t.Field("CAValueText", &UIUnitAttributeView::CAValueText);
  t.Field("lastLvBtn", &UIUnitAttributeView::lastLvBtn);
  t.Field("nextLvBtn", &UIUnitAttributeView::nextLvBtn);
  t.Field("baseId", &UIUnitAttributeView::baseId);
  t.Field("currentUseId", &UIUnitAttributeView::currentUseId);
}
