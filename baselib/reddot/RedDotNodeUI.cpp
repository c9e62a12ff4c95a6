/*
 * Turns a count into dot visibility and text; at 0 the dot hides but the texts still receive "0".
 */
#include "baselib/reddot/RedDotNodeUI.h"

#include "baselib/kits/AppKit.h"

#include <string>

namespace Com::Qarn::AppBase {

void RedDotNodeUI::UpdateUI(int count) {
  if (RedDotObj) AppKit::SetActiveVirtual(RedDotObj, count > 0);
  AppKit::SafeValue(RedDotNumText, std::to_string(count));
  AppKit::SafeValue(RedDotNumTextPro, std::to_string(count));
}

}  // namespace Com::Qarn::AppBase
