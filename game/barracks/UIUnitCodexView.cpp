/*
 * Presents one unit kind from its unit key and tells the caller which key was tapped. The key
 * drives everything: it names the icon and the name term as it stands, and divided by 100 it gives
 * the kind used for the occupation icon and the ownership test. Init sets the fields first, then
 * the visuals, then the grey look through PlayerHaveUnit, and subscribes to the button last.
 * OccupationSprite and SetNameTerm are static and use no state of the view, so other panels can
 * call them too.
 */
#include "game/barracks/UIUnitCodexView.h"

#include <exception>

#include "engine/l10n/Localize.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "game/barracks/BarracksManager.h"
#include "game/battle/EmOccupation.h"
#include "game/config/ConfUnitBasic.h"
#include "game/shell/AssetUtils.h"

namespace {

const char* OccupationName(int occupation) {
  switch (static_cast<EmOccupation>(occupation)) {
    case EmOccupation::Warrior:
      return "Warrior";
    case EmOccupation::Archer:
      return "Archer";
    case EmOccupation::Tank:
      return "Tank";
    case EmOccupation::Assassin:
      return "Assassin";
    case EmOccupation::Mage:
      return "Mage";
  }
  // The cast accepts numbers that match no enumerator, and those end here; OccupationSprite takes
  // the null as "no icon" and logs it.
  return nullptr;
}

}  // namespace

void UIUnitCodexView::Init(int baseID, int lv, std::string name, std::function<void(int)> onClick) {
  baseId = baseID;
  unitLv = lv;
  unitName = std::move(name);
  action = std::move(onClick);
  if (engine::ui::Image* image = unitImg.Get())
    image->sprite = AssetUtils::LoadSprite(engine::Format(IconAddress, baseId));
  SetNameTerm(unitNameText, engine::Format(NameTerm, baseId));
  // Integer division drops the level: key 301 gives kind 3. When the lookup fails, the empty
  // result is assigned as well, so no earlier icon stays on the image.
  if (engine::ui::Image* occupation = occupationImg.Get()) occupation->sprite = OccupationSprite(baseId / 100);
  if (engine::ui::Text* level = unitLvText.Get()) level->text = engine::Format(LevelText, unitLv);
  // Reads baseId, so it has to come after the assignment above. It can be called again on its own
  // when the owned units change.
  PlayerHaveUnit();
  if (AnimatedButton* button = btn.Get()) button->onClick().Add({this, &UIUnitCodexView::OnClickBtn});
}

void UIUnitCodexView::PlayerHaveUnit() {
  const int kind = baseId / 100;
  bool owned = false;
  for (const BarracksManager::UnitRecord& unit : BarracksManager::Instance().GetAllUnits()) {
    // Only the kind is compared, so a unit of whatever level counts as owned. Empty records are
    // skipped, and one match settles the answer.
    if (unit && unit->BaseID == kind) {
      owned = true;
      break;
    }
  }
  IsGrayImg(!owned);
}

void UIUnitCodexView::OnClickBtn() {
  if (action) action(baseId);
}

void UIUnitCodexView::IsGrayImg(bool flag) {
  if (engine::ui::Image* image = unitImg.Get()) image->material = flag ? grayMaterial : engine::Ref<engine::Material>();
}

engine::Ref<engine::Sprite> UIUnitCodexView::OccupationSprite(int kindId) {
  std::shared_ptr<CsvConfigeData::ConfUnitBasic> basic;
  // The lookup can fail in two ways, by throwing or by returning null. Both are turned into a log
  // line and an empty sprite, so one bad row does not stop the rest of the view from being filled.
  try {
    basic = CsvConfigeData::ConfUnitBasic::Get(kindId);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Unit kind ") + std::to_string(kindId) + ": " + e.what());
    return {};
  }
  if (!basic) {
    engine::Debug::LogError("ConfUnitBasic has no row " + std::to_string(kindId) + "; no occupation icon");
    return {};
  }
  const char* name = OccupationName(basic->Occupation);
  if (!name) {
    engine::Debug::LogError("Unit kind " + std::to_string(kindId) + " has no known occupation (" +
                            std::to_string(basic->Occupation) + "); no occupation icon");
    return {};
  }
  return AssetUtils::LoadSprite(name);
}

void UIUnitCodexView::SetNameTerm(const engine::Ref<engine::ui::Text>& text, std::string term) {
  // The component is fetched or added on the label itself, so repeated calls change the term of
  // the same component instead of stacking new ones.
  if (engine::ui::Text* label = text.Get()) label->GetOrAddComponent<engine::l10n::Localize>().SetTerm(std::move(term));
}

void UIUnitCodexView::Describe(engine::TypeBuilder<UIUnitCodexView>& t) {
  t.Base<engine::Behaviour>();
  t.Field("unitImg", &UIUnitCodexView::unitImg);
  t.Field("btn", &UIUnitCodexView::btn);
  t.Field("grayMaterial", &UIUnitCodexView::grayMaterial);
  t.Field("occupationImg", &UIUnitCodexView::occupationImg);
  t.Field("unitNameText", &UIUnitCodexView::unitNameText);
  t.Field("unitLvText", &UIUnitCodexView::unitLvText);
  t.Field("baseId", &UIUnitCodexView::baseId);
  t.Field("unitLv", &UIUnitCodexView::unitLv);
  t.Field("unitName", &UIUnitCodexView::unitName);
}
