#include "baselib/reddot/RedDotNodeUI.h"

#include "baselib/kits/AppKit.h"

namespace Com::Qarn::AppBase {

void RedDotNodeUI::UpdateUI(int count) {
  if (RedDotObj) AppKit::SetActiveVirtual(RedDotObj, count > 0);
}

}  // namespace Com::Qarn::AppBase
