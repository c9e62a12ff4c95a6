/*
 * Turns a status number into fixed Chinese wording through a single switch.
 */
#include "game/config/ConstUtils.h"

std::string ConstUtils::GetStatusStr(int status) {
  switch (status) {
    case 0:
      return "未激活";
    case 1:
      return "进行中";
    case 2:
      return "已完成";
    case 3:
      return "已领取";
    default:
      return "";
  }
}
