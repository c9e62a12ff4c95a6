#pragma once

#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

// The kinds an early card draw may give, by draw number.
class ConfEarlyStageDrawCard : public BaseConfData<ConfEarlyStageDrawCard> {
 public:
  static constexpr std::string_view TypeName = "ConfEarlyStageDrawCard";

  int ID = 0;
  std::string ExpectSoldierType;

  static void DescribeColumns(CsvHandle::Refect<ConfEarlyStageDrawCard>& r) {
    r.Add("ID", &ConfEarlyStageDrawCard::ID);
    r.Add("ExpectSoldierType", &ConfEarlyStageDrawCard::ExpectSoldierType);
  }
};
