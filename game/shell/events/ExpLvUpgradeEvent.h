#pragma once
// The experience level was set; `ExpLV` is the new level.

class ExpLvUpgradeEvent {
 public:
  explicit ExpLvUpgradeEvent(int expLv) : ExpLV(expLv) {}

  int ExpLV = 0;
};
