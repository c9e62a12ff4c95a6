#pragma once
// A unit's HP changed: its camp and that camp's total HP.

enum class EmCampType;

class UIEventBattleTotalHpChanged {
 public:
  UIEventBattleTotalHpChanged(EmCampType camp, int campTotalHp) : CampType(camp), CampTotalHp(campTotalHp) {}

  EmCampType CampType{};
  int CampTotalHp = 0;
};
