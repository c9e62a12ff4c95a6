/*
 * Maps stamina lines to four integers through the column list that Refect builds once per row
 * type.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// Stamina limits.
class ConfStamina : public BaseConfData<ConfStamina> {
 public:
  static constexpr std::string_view TypeName = "ConfStamina";

  int ID = 0;
  // Like the other fields, this stays 0 when the header lacks its column; the reader raises no
  // error for that.
  int StaminaUpperLimit = 0;
  int StaminaRecoveryTime = 0;
  int StaminaRecoveryValue = 0;

  static void DescribeColumns(CsvHandle::Refect<ConfStamina>& r) {
    r.Add("ID", &ConfStamina::ID).Add("StaminaUpperLimit", &ConfStamina::StaminaUpperLimit);
    r.Add("StaminaRecoveryTime", &ConfStamina::StaminaRecoveryTime);
    r.Add("StaminaRecoveryValue", &ConfStamina::StaminaRecoveryValue);
  }
};

}  // namespace CsvConfigeData
