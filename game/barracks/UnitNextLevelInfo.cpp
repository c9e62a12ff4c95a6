/*
 * Fills the preview from a kind and a level, storing both first and building the text and the icon
 * from the stored fields so that the two agree.
 */
#include "game/barracks/UnitNextLevelInfo.h"

#include "engine/log/Format.h"
#include "game/barracks/UIUnitCard.h"
#include "game/shell/AssetUtils.h"

void UnitNextLevelInfo::Refresh(int kind, int level) {
  baseID = kind;
  lv = level;
  if (engine::ui::Text* text = unitLvText.Get()) text->text = engine::Format("{0}", lv);
  // Kind 7 at level 2 gives key 702, the same sprite name a UIUnitCard of that unit uses.
  if (engine::ui::Image* image = unitImg.Get())
    image->sprite = AssetUtils::LoadSprite(engine::Format(UIUnitCard::IconAddress, baseID * 100 + lv));
}

void UnitNextLevelInfo::Describe(engine::TypeBuilder<UnitNextLevelInfo>& t) {
  t.Base<engine::Behaviour>();
  t.Field("unitImg", &UnitNextLevelInfo::unitImg);
  t.Field("unitLvText", &UnitNextLevelInfo::unitLvText);
  t.Field("baseID", &UnitNextLevelInfo::baseID);
  t.Field("lv", &UnitNextLevelInfo::lv);
}
